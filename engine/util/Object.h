#pragma once
// The common base of everything that lives in the world: game objects and their components.
// It only carries the life token that weak handles watch, so a handle taken to an object
// reads as gone once the object has been destroyed instead of dangling. The world owns every
// object; nothing else deletes one.

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every handle to it; outlives the object as long as handles do.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    std::shared_ptr<LifeToken> life;
};

}  // namespace engine
