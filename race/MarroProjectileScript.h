#pragma once
// MarroProjectileScript: the flight of one fired bullet. On every bullet template beside its
// Rigidbody and BulletInfo; the gun creates the bullet at its muzzle, turns it towards what
// it aims at and gives it one push, and from then on this script owns it. When the bullet
// starts it hangs its tracer (the projectile effect, with its smoke trails) under itself and
// leaves a muzzle flash behind. Every physics step it sweeps a small sphere along the stretch
// it is about to fly; the first thing met is hit: a zombie takes the bullet's damage (and
// its splash), sparks fly from the hit point, scenery tagged "Destructible" is destroyed, the
// trails are let go to fade where they are, and the bullet is gone. Nothing met: it flies on.
// Objects on the ignore-raycast layer (the finish line's trigger) are flown through.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Rigidbody;
struct RaycastHit;
}  // namespace engine

class BulletInfo;

class MarroProjectileScript : public engine::Component {
public:
    // Template values. The effects are template paths; trail names are children of the
    // projectile effect.
    std::string impactParticle;
    std::string projectileParticle;
    std::string muzzleParticle;              // optional
    std::vector<std::string> trailParticles;
    float colliderRadius = 1.0f;   // m, the swept sphere when the bullet has no sphere collider
    float collideOffset = 0.15f;   // m the bullet stops short of the surface it hits, along the normal
    float fixSizeRate = 3.0f;      // uniform scale of the projectile and muzzle effects
    float fixBlastRate = 3.0f;     // uniform scale of the impact effect

    // How long the left-overs of a hit stay before they are removed (s).
    static constexpr float MUZZLE_LIFETIME_SEC = 1.5f;
    static constexpr float PROJECTILE_LINGER_SEC = 3.0f;
    static constexpr float IMPACT_LIFETIME_SEC = 5.0f;
    static constexpr float TRAIL_LINGER_SEC = 3.0f;
    static constexpr float OTHER_TRAIL_LINGER_SEC = 2.0f;

    bool HasHit() const { return hasHit; }
    engine::GameObject* ProjectileEffect() const { return projectile.Get(); }

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Impact(const engine::RaycastHit& hit);
    void LetGo(engine::GameObject& effect, float lingerSec);

    engine::Handle<engine::Rigidbody> body;
    engine::Handle<BulletInfo> info;
    engine::Handle<engine::GameObject> projectile;
    float sweepRadius = 1.0f;  // m: the sphere collider's radius, else colliderRadius
    bool hasHit = false;
};
