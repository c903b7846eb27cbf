/*
 * Resolves a script's object path against the live object trees. Matches walks down from each
 * root, sorting the objects with the right last name into full-path and path-end matches; Find
 * then insists on a single answer, while AnyActive is content with one active match. PathOf goes
 * the other way, from an object up to its root.
 */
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
    // The tail must be strictly shorter, which also keeps the index of the character before it in
    // range. That character must be '/': "Button" is a tail of "Root/Button" but not of
    // "Root/MyButton".
    if (full.size() <= tail.size()) return false;
    return full.compare(full.size() - tail.size(), tail.size(), tail) == 0 && full[full.size() - tail.size() - 1] == '/';
}

// Walks the tree; only an object named like the path's last part has its path built, so a
// look-up in a scene of thousands costs a name comparison per object.
void Collect(Transform& t, std::string_view lastName, std::string_view wanted, std::vector<Match>& exact,
             std::vector<Match>& tails) {
    GameObject& o = t.GetGameObject();
    // Returning here skips the children as well, so nothing under an object about to be destroyed
    // is found.
    if (o.IsDestroyRequested()) return;
    if (o.Name() == lastName) {
        std::string path = ObjectFinder::PathOf(o);
        if (path == wanted) exact.push_back({&o, std::move(path)});
        else if (EndsWithPath(path, wanted)) tails.push_back({&o, std::move(path)});
    }
    for (Transform* child : t.Children()) Collect(*child, lastName, wanted, exact, tails);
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
    const std::size_t slash = path.rfind('/');
    const std::string_view lastName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (Transform* root : world.Roots()) Collect(*root, lastName, path, exact, tails);
    // With a root "Menu" and another object "Game/Menu", the path "Menu" names the root alone.
    return exact.empty() ? tails : exact;
}

}  // namespace

Result<GameObject*> ObjectFinder::Find(const World& world, std::string_view path) {
    if (path.find_first_not_of('/') == std::string_view::npos) return Result<GameObject*>::Fail("an empty object path");
    const std::vector<Match> matches = Matches(world, path);
    if (matches.empty()) return Result<GameObject*>::Fail("not found");
    if (matches.size() == 1) return Result<GameObject*>::Ok(matches.front().object);
    std::vector<Match> active;
    // Of three pooled copies with one active, that one is meant. With none or several active the
    // path stays ambiguous and Find fails.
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
