#pragma once
// Finds a game object the way a play script names it: by its path from its root object
// ("CanvasDialog/ImageBG/ButtonClose"), by the end of such a path ("ImageBG/ButtonClose"),
// or by its name alone ("ButtonClose"). A full path from a root wins; a shorter name must
// name one object, or one active object among several (a pooled copy being shown). Inactive
// objects are found too, so a caller can tell "not there" from "there but hidden".
// Stateless; reads the world's object trees at the moment it is asked.

#include "engine/util/Result.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

class ObjectFinder {
public:
    ObjectFinder() = delete;

    // The object, or why there is none ("not found", "names 3 objects: …").
    static Result<GameObject*> Find(const World& world, std::string_view path);
    // Whether any object the path names is active in the hierarchy (a wait for it to go).
    static bool AnyActive(const World& world, std::string_view path);
    // "Root/Child/Object", the path Find takes back.
    static std::string PathOf(const GameObject& object);
};

}  // namespace engine
