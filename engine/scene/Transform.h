#pragma once
// The pose of a game object and its place in the object tree: parent, children in order
// (the order is the drawing order of UI and can be changed, as message boxes need), local
// position (m), rotation and scale. World values are computed from the parent chain on
// demand. Every GameObject owns exactly one Transform for its whole life.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    // Hierarchy. SetParent keeps the world pose when worldPositionStays, otherwise the local
    // values; passing nullptr makes the object a root. A parent can never become its own
    // descendant (the call is ignored).
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Root();
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // A descendant by slash-separated names ("ImageBG/ImageDialog/ButtonClose"), inactive
    // ones included; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;

    // Order among siblings (or among the world's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local pose, relative to the parent.
    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& p) { localPosition = p; }
    void SetLocalRotation(const Quaternion& q) { localRotation = q; }
    void SetLocalScale(const Vector3& s) { localScale = s; }

    // World pose.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) { SetPosition(p); SetRotation(q); }
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

    // Turns the object so that its forward axis points at a world point (unchanged when the
    // point is where the object stands).
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up()) {
        const Vector3 towards = worldPoint - Position();
        if (towards.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(towards, worldUp));
    }

    Vector3 Forward() const { return Rotation().Forward(); }
    Vector3 Up() const { return Rotation().Up(); }
    Vector3 Right() const { return Rotation().Right(); }

    // Points between this object's local space and the world.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }

private:
    friend class World;
    std::vector<Transform*>& SiblingList();
    void DetachFromParent();

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

}  // namespace engine
