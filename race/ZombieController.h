#pragma once
// ZombieController: one zombie of a stage's layout. It shuffles along its own forward
// direction (the layouts turn their zombies towards the start, so they walk into the cars),
// keeps its hit-point bar (the ZombieLook beside it) showing what it has left, takes damage
// from bullets and from the cars that run into it, and dies in the death explosion. A bullet
// with a blast radius also hurts the other zombies around the one it hit.
//
// Built with its layout when the race scene starts; leaves the scene only by dying. The
// tutorial's zombies carry a child "CanvasHPBar/ImageCursor" (an Image) that blinks for as
// long as the zombie lives, pointing the player at the zombie to shoot.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

class BulletInfo;
class ZombieLook;

namespace engine {
class Image;
class Template;
}  // namespace engine

class ZombieController : public engine::Component {
public:
    float HP = 3.0f;           // hit points left; dead at 0 or less
    float speed = 1.0f;        // m/s along the zombie's forward direction, >= 0
    bool isMoveForwad = true;  // false: the zombie stands still

    // Takes d hit points; at 0 or less the zombie explodes and is removed. A zombie that is
    // already dying takes no more damage (a splash in the same frame cannot kill it twice).
    void TakeDamage(float damage);
    // A bullet's hit: its damage here and, with a blast radius, the same damage to every
    // other zombie within that distance of this one.
    void HitBullet(const BulletInfo& bullet);
    bool IsDead() const { return dead; }
    // Killed by a car running into it (the contact's instant-death damage), not by the guns.
    bool WasRunOver() const { return runOver; }
    // Alpha of the blinking tutorial cursor, or < 0 without one.
    float CursorAlpha() const;

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Die();
    ZombieLook* Look() const { return look.Get(); }

    engine::Handle<ZombieLook> look;
    engine::Handle<engine::Image> cursor;
    std::shared_ptr<const engine::Template> deathEffect;
    bool dead = false;
    bool runOver = false;
};
