#pragma once
// A world for the race's stage tests: the engine, world view and stage components
// registered, a manual clock, and helpers that place the game's own zombie and bullet
// templates where a test wants them.

#include "engine/math/Vector3.h"
#include "support/WorldFixture.h"

#include <string>

class ZombieController;

namespace engine {
class GameObject;
}

namespace testing_support {

class StageWorld : public WorldFixture {
protected:
    StageWorld();

    // A zombie of the shipped template at the feet position, with the hit points and speed
    // given (standing still unless a speed is given), turned to walk towards the start.
    ZombieController& AddZombie(const engine::Vector3& feet, float hp, float speed = 0.0f);
    // A bullet of the shipped template ("Bullet_Small" …) at a position, aimed at a point,
    // carrying damage, and pushed as a gun pushes it.
    engine::GameObject& FireBullet(const std::string& templateName, const engine::Vector3& from,
                                   const engine::Vector3& towards, float damage);
    // A plain box in the way, with a tag.
    engine::GameObject& AddBox(const engine::Vector3& center, const engine::Vector3& size, const std::string& tag);
    int CountTagged(const std::string& tag) const;
    int CountNamed(const std::string& name) const;
};

}  // namespace testing_support
