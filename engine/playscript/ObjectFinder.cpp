#include "engine/playscript/ObjectFinder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

namespace {

struct Match {
    GameObject* object;
    std::string path;
};

bool EndsWithPath(const std::string& full, std::string_view tail) {
    if (full.size() <= tail.size()) return false;
    return full.compare(full.size() - tail.size(), tail.size(), tail) == 0 && full[full.size() - tail.size() - 1] == '/';
}

void Collect(Transform& t, const std::string& parentPath, std::string_view wanted, std::vector<Match>& exact,
             std::vector<Match>& tails) {
    GameObject& o = t.GetGameObject();
    if (o.IsDestroyRequested()) return;
    const std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
    if (path == wanted) exact.push_back({&o, path});
    else if (EndsWithPath(path, wanted)) tails.push_back({&o, path});
    for (Transform* child : t.Children()) Collect(*child, path, wanted, exact, tails);
}

std::string ListPaths(const std::vector<Match>& matches) {
    std::string out;
    for (std::size_t i = 0; i < matches.size() && i < 4; ++i) out += (i ? ", " : "") + matches[i].path;
    if (matches.size() > 4) out += ", …";
    return out;
}

// Every object the path names: the full-path matches when there are any, else the tails.
std::vector<Match> Matches(const World& world, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::vector<Match> exact, tails;
    if (path.empty()) return exact;
    for (Transform* root : world.Roots()) Collect(*root, {}, path, exact, tails);
    return exact.empty() ? tails : exact;
}

}  // namespace

Result<GameObject*> ObjectFinder::Find(const World& world, std::string_view path) {
    if (path.find_first_not_of('/') == std::string_view::npos) return Result<GameObject*>::Fail("an empty object path");
    const std::vector<Match> matches = Matches(world, path);
    if (matches.empty()) return Result<GameObject*>::Fail("not found");
    if (matches.size() == 1) return Result<GameObject*>::Ok(matches.front().object);
    std::vector<Match> active;
    for (const Match& m : matches)
        if (m.object->ActiveInHierarchy()) active.push_back(m);
    if (active.size() == 1) return Result<GameObject*>::Ok(active.front().object);
    return Result<GameObject*>::Fail("names " + std::to_string(matches.size()) + " objects (" + ListPaths(matches) +
                                     "); give more of its path");
}

bool ObjectFinder::AnyActive(const World& world, std::string_view path) {
    for (const Match& m : Matches(world, path))
        if (m.object->ActiveInHierarchy()) return true;
    return false;
}

std::string ObjectFinder::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

}  // namespace engine
