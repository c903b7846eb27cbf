/*
 * Answers ray, sweep and overlap queries over the registered colliders and reports trigger
 * contacts as they begin and end. Every query filters by layer and trigger flag, takes the
 * collider's current pose and runs an exact shape test, with the casts first rejecting by a
 * bounding sphere. A step moves the bodies, then compares the pairs touching now with those stored
 * from the step before and notifies both sides of each change. The collider and body lists hold
 * plain pointers, so objects must be removed before they die.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Serves both as the smallest ray direction component worth dividing by and as the smallest
// squared length of a usable separating axis.
constexpr float EPS = 1e-6f;

bool Selected(const Collider& c, std::uint32_t mask, bool hitTriggers) {
    if (c.isTrigger && !hitTriggers) return false;
    const int layer = c.GetGameObject().Layer();
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // amount, is undefined. Layer 3 tests bit value 8; a layer outside 0 to 31 is never selected.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

float Axis(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 UnitAxis(int i) { return i == 0 ? Vector3::Right() : (i == 1 ? Vector3::Up() : Vector3::Forward()); }

// Ray against a sphere; the entry distance, or nothing when missed or starting inside.
std::optional<float> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    // Solves t² + 2bt + cc = 0, which needs d to be a unit vector. For a ray from the origin along
    // +z and a sphere of radius 2 at z = 10, b is -10, cc is 96 and disc is 4, so the entry is at
    // 10 - 2 = 8.
    const Vector3 m = o - c;
    const float b = m.Dot(d);
    const float cc = m.SqrMagnitude() - r * r;
    if (cc <= 0.0f) return std::nullopt;  // inside
    if (b > 0.0f) return std::nullopt;    // pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root is the entry point. It cannot be negative, because cc is positive and b is
    // not.
    return -b - std::sqrt(disc);
}

// Ray against a box (half extents, turned); entry distance and the local entry axis/sign.
std::optional<float> RayBox(const Vector3& o, const Vector3& d, const ColliderPose& box, Vector3& normalOut) {
    // Moves the ray into the box's own frame, where the faces line up with the axes. Rotation
    // keeps lengths, so distances found there hold in the world too. Inverse() only negates x, y
    // and z, which is right for unit quaternions.
    const Quaternion inv = box.rotation.Inverse();
    const Vector3 lo = inv * (o - box.center);
    const Vector3 ld = inv * d;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float p = Axis(lo, i), dir = Axis(ld, i), h = Axis(box.halfSize, i);
        // A ray parallel to this pair of faces never crosses them, and dividing would give
        // infinities or NaN. It misses if it runs outside them; otherwise this axis sets no limit.
        if (std::fabs(dir) < EPS) {
            if (p < -h || p > h) return std::nullopt;
            continue;
        }
        // Distances to the two faces of this axis. With p = -5, dir = 1 and h = 1 they are 4 and
        // 6, and the ray enters through the negative face, hence sign -1.
        float t1 = (-h - p) / dir, t2 = (h - p) / dir;
        float sign = -1.0f;
        // A ray travelling the negative way meets the positive face first, so the entry normal
        // flips.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is inside the box only once it has passed the entry face of every axis, so the
        // latest entry counts, and with it that axis's normal. Likewise the earliest exit ends the
        // stay.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0 || tEnter < 0.0f) return std::nullopt;  // parallel inside, or starts inside
    normalOut = box.rotation * (UnitAxis(enterAxis) * enterSign);
    return tEnter;
}

// Clamps the point in the box's frame. A point inside comes back unchanged apart from rounding, so
// its distance is about 0 and SphereBox reports an overlap for a sphere centred in the box.
Vector3 ClosestPointOnBox(const ColliderPose& box, const Vector3& p) {
    const Vector3 local = box.rotation.Inverse() * (p - box.center);
    const Vector3 clamped{std::clamp(local.x, -box.halfSize.x, box.halfSize.x),
                          std::clamp(local.y, -box.halfSize.y, box.halfSize.y),
                          std::clamp(local.z, -box.halfSize.z, box.halfSize.z)};
    return box.center + box.rotation * clamped;
}

bool SphereBox(const ColliderPose& s, const ColliderPose& b) {
    return (ClosestPointOnBox(b, s.center) - s.center).SqrMagnitude() <= s.radius * s.radius;
}

// Separating-axis test of two turned boxes.
bool BoxBox(const ColliderPose& a, const ColliderPose& b) {
    const Vector3 ax[3] = {a.rotation.Right(), a.rotation.Up(), a.rotation.Forward()};
    const Vector3 bx[3] = {b.rotation.Right(), b.rotation.Up(), b.rotation.Forward()};
    const Vector3 d = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        // Parallel edges give a cross product near zero, which is no direction to test along.
        // Skipping it cannot hide a gap, since the face axes cover that case.
        if (axis.SqrMagnitude() < EPS) return false;
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Sums the box's reach along the axis. The axis need not be of unit length, because
            // both sides of the comparison below scale with it equally.
            ra += Axis(a.halfSize, i) * std::fabs(ax[i].Dot(axis));
            rb += Axis(b.halfSize, i) * std::fabs(bx[i].Dot(axis));
        }
        return std::fabs(d.Dot(axis)) > ra + rb;
    };
    // The three face directions of each box come first; the nine edge cross products catch boxes
    // that pass each other edge to edge. One axis with a gap is enough to prove them apart.
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(bx[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(ax[i].Cross(bx[j]))) return false;
    return true;
}

bool PosesOverlap(const ColliderPose& a, const ColliderPose& b) {
    if (a.isSphere && b.isSphere) {
        const float r = a.radius + b.radius;
        // Touching exactly counts as overlapping, here and in the other shape tests.
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    if (a.isSphere) return SphereBox(a, b);
    if (b.isSphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

// A loose bound for a quick rejection before the exact test.
float BoundingRadius(const ColliderPose& p) { return p.isSphere ? p.radius : p.halfSize.Magnitude(); }

void Notify(Collider& self, Collider& other, bool enter) {
    // Index loop: a handler may add components; destruction is deferred, so none vanish.
    GameObject& object = self.GetGameObject();
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Tested just before each call, since an earlier handler may have disabled this component
        // or its object.
        if (!c.IsActiveAndEnabled()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    }
}

}  // namespace

// Compares shapes only: layers, trigger flags and registration play no part.
bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) { return PosesOverlap(a.WorldPose(), b.WorldPose()); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) const {
    const Vector3 d = direction.Normalized();
    // A direction too short to normalize came back as zero, and such a ray hits nothing.
    if (d.SqrMagnitude() < 0.5f) return std::nullopt;
    std::optional<RaycastHit> best;
    for (Collider* c : colliders) {
        if (!Selected(*c, layerMask, hitTriggers)) continue;
        const ColliderPose pose = c->WorldPose();
        // Quick rejection: the ray passes farther than the bound from the centre.
        const Vector3 toCenter = pose.center - origin;
        // Distance along the ray to the point nearest the centre. Subtracting that part of
        // toCenter leaves the sideways offset, which is compared with the bound in squared form.
        const float along = toCenter.Dot(d);
        const float bound = BoundingRadius(pose);
        if (along < -bound || along > maxDistance + bound) continue;
        if ((toCenter - d * along).SqrMagnitude() > bound * bound) continue;

        Vector3 normal;
        std::optional<float> t;
        if (pose.isSphere) {
            t = RaySphere(origin, d, pose.center, pose.radius);
            if (t) normal = (origin + d * *t - pose.center).Normalized();
        } else {
            t = RayBox(origin, d, pose, normal);
        }
        // Only a strictly nearer hit replaces the best, so among equal distances the collider
        // registered first wins.
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        best = RaycastHit{c, &c->GetGameObject(), origin + d * *t, normal, *t};
    }
    return best;
}

// Sweeps a sphere by shrinking it to its centre and growing the target by the radius, which turns
// the sweep into a ray test. Unlike Raycast, it also reports shapes already touched at the start.
std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    const Vector3 d = direction.Normalized();
    if (d.SqrMagnitude() < 0.5f || radius < 0.0f) return hits;
    for (Collider* c : colliders) {
        if (!Selected(*c, layerMask, hitTriggers)) continue;
        ColliderPose pose = c->WorldPose();
        const Vector3 toCenter = pose.center - origin;
        const float along = toCenter.Dot(d);
        const float bound = BoundingRadius(pose) + radius;
        if (along < -bound || along > maxDistance + bound) continue;
        if ((toCenter - d * along).SqrMagnitude() > bound * bound) continue;

        // A default pose is already a sphere, so only centre and radius need setting.
        ColliderPose start;
        start.center = origin;
        start.radius = radius;
        // The ray tests return nothing when they start inside a shape, so an initial overlap is
        // handled here. It gets distance 0 and a normal facing back along the sweep, as there is
        // no entry face to take one from.
        if (PosesOverlap(start, pose)) {
            const Vector3 touch = pose.isSphere ? pose.center : ClosestPointOnBox(pose, origin);
            hits.push_back({c, &c->GetGameObject(), touch, -d, 0.0f});
            continue;
        }
        Vector3 normal;
        std::optional<float> t;
        if (pose.isSphere) {
            t = RaySphere(origin, d, pose.center, pose.radius + radius);
            if (t) normal = (origin + d * *t - pose.center).Normalized();
        } else {
            ColliderPose grown = pose;
            grown.halfSize += Vector3(radius, radius, radius);
            t = RayBox(origin, d, grown, normal);
        }
        if (!t || *t > maxDistance) continue;
        const Vector3 centerAtHit = origin + d * *t;
        // t places the sphere's centre; stepping back by the radius against the normal gives the
        // contact point on the original surface.
        hits.push_back({c, &c->GetGameObject(), centerAtHit - normal * radius, normal, *t});
    }
    // Nearest first; hits at equal distance, such as several initial overlaps, come in no
    // particular order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The result follows registration order, not distance.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers) const {
    std::vector<Collider*> out;
    ColliderPose probe;
    probe.center = center;
    probe.radius = radius;
    for (Collider* c : colliders)
        if (Selected(*c, layerMask, hitTriggers) && PosesOverlap(probe, c->WorldPose())) out.push_back(c);
    return out;
}

void PhysicsWorld::Step(float dt) {
    // Index loop: a body never disappears mid-step (destruction is deferred).
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->Integrate(dt, gravity);
    // Runs after all bodies have moved, so contacts reflect this step's positions.
    UpdateContacts();
}

void PhysicsWorld::UpdateContacts() {
    // Only pairs with a body on at least one side can start touching; static-static pairs
    // are skipped, which keeps this to (moving colliders) x (all colliders).
    std::vector<ColliderPose> poses(colliders.size());
    std::vector<Rigidbody*> owners(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        // Poses and owners are worked out once per step, as the pair loop reads them many times.
        // An owner of null marks a static collider.
        poses[i] = colliders[i]->WorldPose();
        owners[i] = colliders[i]->AttachedRigidbody();
    }
    using Pair = std::pair<Collider*, Collider*>;
    // Order is ignored because the same two colliders can swap places when registration changes
    // between steps.
    auto samePair = [](const Pair& x, const Pair& y) {
        return (x.first == y.first && x.second == y.second) || (x.first == y.second && x.second == y.first);
    };
    auto contains = [&](const std::vector<Pair>& list, const Pair& p) {
        return std::any_of(list.begin(), list.end(), [&](const Pair& q) { return samePair(p, q); });
    };
    std::vector<Pair> now;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (!owners[i]) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            // i always has a body. Two colliders with bodies would meet twice, so only the turn
            // with i < j is kept; a static j meets i once. With bodies at 0 and 2 and a static
            // collider at 1, the pairs are (0,1), (0,2) and (2,1). Colliders of one body never
            // touch each other.
            if (i == j || (owners[j] && j < i) || owners[i] == owners[j]) continue;
            if (!colliders[i]->isTrigger && !colliders[j]->isTrigger) continue;
            if (!PosesOverlap(poses[i], poses[j])) continue;
            now.emplace_back(colliders[i], colliders[j]);
        }
    }
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> entered, exited;
    for (const auto& pair : now)
        if (!contains(contacts, pair)) entered.emplace_back(pair.first, pair.second);
    for (const auto& pair : contacts)
        if (!contains(now, pair)) exited.emplace_back(pair.first, pair.second);
    // Stored before any handler runs, so a handler that disables a collider makes Remove prune the
    // new list. The loops below walk separate lists and are not disturbed by that.
    contacts = std::move(now);
    // Handlers may disable colliders or destroy objects; each side is checked before its call.
    for (auto& [a, b] : entered) {
        if (a && b) Notify(*a, *b, true);
        // Checked again because the first call may have destroyed either side.
        if (a && b) Notify(*b, *a, true);
    }
    for (auto& [a, b] : exited) {
        if (a && b) Notify(*a, *b, false);
        if (a && b) Notify(*b, *a, false);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    // Adding a registered collider again does nothing; a duplicate would be reported twice by the
    // queries.
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase(colliders, &collider);
    // Contacts hold plain pointers, so none may outlive the registration. The next step therefore
    // sees no ended contact for this collider, and adding it back while it still overlaps counts
    // as a new one.
    std::erase_if(contacts, [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(bodies.begin(), bodies.end(), &body) == bodies.end()) bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) { std::erase(bodies, &body); }

void PhysicsWorld::FixedStep(World&, float stepSeconds) { Step(stepSeconds); }

}  // namespace engine
