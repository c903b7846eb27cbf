#pragma once
// The physics of one world: gravity, the registered rigid bodies and colliders, the fixed
// step (integration, then trigger contacts) and the queries. A system the world runs
// (World::Physics()), stepped after FixedUpdate. Everything is brute force over the colliders, which suits a straight
// road with a few hundred of them; the benchmark keeps an eye on it.

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

class PhysicsWorld : public WorldSystem {
public:
    Vector3 gravity = {0.0f, -9.81f, 0.0f};  // m/s²

    // The first collider along the ray within maxDistance (m), or nothing. Colliders the ray
    // starts inside are not hit. layerMask selects object layers; triggers count when
    // hitTriggers.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      std::uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true) const;
    // Every collider a sphere of radius (m) touches moving along the path, nearest first.
    // Boxes are met as boxes grown by the radius (slightly early at their corners).
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, std::uint32_t layerMask = ALL_LAYERS,
                                          bool hitTriggers = true) const;
    // Every collider overlapping the sphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = ALL_LAYERS,
                                         bool hitTriggers = true) const;
    static bool Overlaps(const Collider& a, const Collider& b);

    // One fixed step: integrate bodies, then report trigger contacts that began or ended.
    void Step(float dt);
    void FixedStep(World& world, float stepSeconds) override;

    // Registration, done by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    std::size_t ColliderCount() const { return colliders.size(); }

private:
    void UpdateContacts();

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Touching pairs in the order they were found, the moving collider first.
    std::vector<std::pair<Collider*, Collider*>> contacts;
};

}  // namespace engine
