/*
 * Keeps the object tree and works out world poses from it. Only local values are stored, so
 * reading or setting a world value climbs the parent chain to the root. The tree is linked both
 * ways: a transform with a parent stands in that parent's child list, one without stands in the
 * world's root list, and the parent pointer decides which list is edited.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

std::vector<Transform*>& Transform::SiblingList() {
    return parent ? parent->children : owner->GetWorld().roots;
}

// The list is looked up while parent is still set, because clearing it first would search the
// roots instead. Afterwards the transform is in no list, so the caller must insert it again or
// free the object.
void Transform::DetachFromParent() {
    owner->GetWorld().NoteStructureChanged();
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf is true for the object itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(*this)) return;
    // The world pose is read before detaching, since it depends on the old parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    DetachFromParent();
    parent = newParent;
    SiblingList().push_back(this);
    // Scale is not compensated: an object of local scale 1 moved under a parent of world scale 2
    // ends up twice as large.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // A root counts as having an active parent.
    owner->RefreshActive(!parent || parent->owner->ActiveInHierarchy());
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

// Empty steps are skipped, so "A//B" equals "A/B" and an empty path gives the object itself. The
// first child of a matching name is taken for good: if only the second of two children named "A"
// has a "B", "A/B" is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children)
            if (child->owner->Name() == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    owner->GetWorld().NoteStructureChanged();
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped against the list without this object: among four siblings, 3 and anything above mean
    // last.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    owner->GetWorld().NoteStructureChanged();
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

Vector3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

// Multiplies axis by axis and ignores rotation between the levels.
Vector3 Transform::LossyScale() const { return parent ? parent->LossyScale().Scaled(localScale) : localScale; }

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent ? parent->Rotation().Inverse() * world : world;
}

// Scales, rotates, then moves. With position (5,0,0), scale 2 and no rotation, (1,0,0) becomes
// (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition + localRotation * localScale.Scaled(local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: (7,0,0) gives (7-5)/2 = 1 on x. An
// axis of scale 0 cannot be undone and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

}  // namespace engine
