/*
 * Carries a bullet from its launch to its single impact. Awake caches the components and the sweep
 * radius, Start adds the visible effects, and FixedUpdate casts a sphere ahead of the body until
 * something is met. Impact then deals the damage, freezes the bullet, spawns the sparks, detaches
 * the trails through LetGo and destroys the bullet. hasHit links these steps: once it is set,
 * neither Start nor FixedUpdate does anything more.
 */
#include "race/MarroProjectileScript.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "core/CO.h"
#include "presentation/world/ParticleEffect.h"
#include "race/BulletInfo.h"
#include "race/ZombieController.h"

#include <algorithm>

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Every layer but the one gun rays and bullets pass through.
constexpr std::uint32_t BULLET_LAYERS = engine::ALL_LAYERS & ~(1u << CO::LAYER_IGNORE_RAYCAST);

// The rate replaces the template's own scale rather than multiplying it. Writing the effect's
// scale back to itself makes the particles take up the new transform scale.
void ScaleUniformly(GameObject& object, float rate) {
    object.GetTransform().SetLocalScale(Vector3::One() * rate);
    if (auto* effect = object.GetComponent<ParticleEffect>()) effect->SetScale(effect->Scale());  // re-pose
}

}  // namespace

void MarroProjectileScript::ReadFields(engine::FieldReader& fields) {
    fields.Require("impactParticle", impactParticle);
    fields.Require("projectileParticle", projectileParticle);
    fields.Read("muzzleParticle", muzzleParticle);
    fields.Read("trailParticles", trailParticles);
    fields.Read("colliderRadius", colliderRadius);
    fields.Read("collideOffset", collideOffset);
    fields.Read("fixSizeRate", fixSizeRate);
    fields.Read("fixBlastRate", fixBlastRate);
    // The negated comparison also rejects NaN, which a plain "<= 0" test would let through.
    if (!(colliderRadius > 0.0f)) fields.Fail("colliderRadius", "must be above 0");
    if (!(fixSizeRate > 0.0f)) fields.Fail("fixSizeRate", "must be above 0");
    if (!(fixBlastRate > 0.0f)) fields.Fail("fixBlastRate", "must be above 0");
}

void MarroProjectileScript::Awake() {
    body = GetComponent<engine::Rigidbody>();
    info = GetComponent<BulletInfo>();
    const auto* sphere = GetComponent<engine::SphereCollider>();
    // A sphere collider on the bullet takes precedence over the colliderRadius field.
    sweepRadius = sphere ? sphere->radius : colliderRadius;
}

void MarroProjectileScript::Start() {
    if (hasHit) return;
    engine::World& world = GetWorld();
    engine::Transform& self = GetTransform();
    // The tracer is parented to the bullet so that it flies along; the muzzle flash below gets no
    // parent and stays where the shot was fired.
    if (GameObject* effect = world.Instantiate(projectileParticle, self.Position(), self.Rotation(), &self)) {
        ScaleUniformly(*effect, fixSizeRate);
        projectile = effect;
    }
    if (!muzzleParticle.empty()) {
        if (GameObject* flash = world.Instantiate(muzzleParticle, self.Position(), self.Rotation())) {
            ScaleUniformly(*flash, fixSizeRate);
            world.Destroy(*flash, MUZZLE_LIFETIME_SEC);
        }
    }
}

// Sweeping the whole stretch of a step keeps a fast bullet from jumping over thin objects. At 100
// m/s and a step of 0.02 s the sphere is cast 2 m ahead.
void MarroProjectileScript::FixedUpdate() {
    engine::Rigidbody* rigidbody = body.Get();
    if (hasHit || !rigidbody) return;
    engine::World& world = GetWorld();
    const float step = world.GetClock().FixedDeltaTime();
    Vector3 direction = rigidbody->velocity;
    // Gravity bends the direction of the cast by one step's worth of speed; the length still comes
    // from the current velocity alone.
    if (rigidbody->useGravity) direction += world.Physics().gravity * step;
    const float distance = rigidbody->velocity.Magnitude() * step;
    // A bullet that has not been pushed yet (the gun's force acts on the coming step) has no
    // stretch to sweep.
    if (!(distance > 0.0f) || direction.SqrMagnitude() <= 0.0f) return;
    const auto hits = world.Physics().SphereCastAll(GetTransform().Position(), sweepRadius, direction.Normalized(),
                                                    distance, BULLET_LAYERS);
    // The cast can also report colliders under the bullet's own transform, so those are skipped
    // and the first foreign hit counts.
    const auto own = std::find_if(hits.begin(), hits.end(), [this](const engine::RaycastHit& h) {
        return !h.object->GetTransform().IsChildOf(GetTransform());
    });
    if (own != hits.end()) Impact(*own);
}

void MarroProjectileScript::Impact(const engine::RaycastHit& hit) {
    // Set before anything else, so that a further physics step cannot produce a second impact.
    hasHit = true;
    engine::World& world = GetWorld();
    GameObject& target = *hit.object;
    if (target.CompareTag(CO::TAG_ZOMBIE)) {
        if (auto* zombie = target.GetComponent<ZombieController>(); zombie && info) zombie->HitBullet(*info);
    }
    // The bullet stops at the surface, a little in front of it.
    const Vector3 at = hit.point + hit.normal * collideOffset;
    // With an offset of 0.15, a hit on flat ground at height 0 leaves the bullet at height 0.15,
    // and the sparks start from the same point.
    GetTransform().SetPosition(at);
    if (engine::Rigidbody* rigidbody = body.Get()) {
        rigidbody->velocity = Vector3::Zero();
        rigidbody->isKinematic = true;
    }
    if (GameObject* sparks = world.Instantiate(impactParticle, at, Quaternion::FromToRotation(Vector3::Up(), hit.normal))) {
        ScaleUniformly(*sparks, fixBlastRate);
        world.Destroy(*sparks, IMPACT_LIFETIME_SEC);
    }
    if (target.CompareTag(CO::TAG_DESTRUCTIBLE)) world.Destroy(target);

    if (GameObject* effect = projectile.Get()) {
        for (const std::string& trailName : trailParticles) {
            // Trails are looked up by path below the bullet, effect name first, and a name that is
            // not found is skipped. This has to happen before the destroy calls, since children go
            // with their parent.
            if (engine::Transform* trail = GetTransform().Find(effect->Name() + "/" + trailName))
                LetGo(trail->GetGameObject(), TRAIL_LINGER_SEC);
        }
        world.Destroy(*effect, PROJECTILE_LINGER_SEC);
    }
    // Any other smoke the bullet trails is let go as well, so it fades instead of vanishing.
    for (ParticleEffect* other : GetGameObject().GetComponentsInChildren<ParticleEffect>(true)) {
        // The bullet itself is excluded even if its name contains "Trail", because LetGo would
        // postpone its removal. Trails released above are no longer children and do not turn up
        // here again.
        GameObject& owner = other->GetGameObject();
        if (&owner != &GetGameObject() && owner.Name().find("Trail") != std::string::npos) LetGo(owner, OTHER_TRAIL_LINGER_SEC);
    }
    world.Destroy(GetGameObject());
}

void MarroProjectileScript::LetGo(GameObject& effect, float lingerSec) {
    // Without a parent the effect survives the destruction of the bullet.
    effect.GetTransform().SetParent(nullptr);
    // Left where the bullet stopped, a trail emits no more and its smoke thins out.
    if (auto* smoke = effect.GetComponent<ParticleEffect>()) smoke->Stop();
    GetWorld().Destroy(effect, lingerSec);
}
