#pragma once
// A scene object: name, tag, layer, an active flag (its own and in the hierarchy), one
// Transform and its components. Created and owned by the World (CreateGameObject,
// Instantiate); destroyed only through World::Destroy, which takes effect at the frame's safe
// point, so code running on the object (a button closing its own dialog) stays valid until
// the frame ends. Keep a Handle<GameObject> to refer to one across frames.

#include "engine/scene/Component.h"
#include "engine/util/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *world; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }  // 0-31, for ray cast masks
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activation runs Awake/OnEnable (or OnDisable) on the subtree's components at once.
    void SetActive(bool value);
    bool IsDestroyRequested() const { return destroyRequested; }

    // Components. AddComponent on an active object runs Awake and OnEnable at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AddComponent(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (or derived from it) on this object, or nullptr.
    // Look-ups use dynamic_cast: cache the result rather than calling it every frame.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Shorthands for the current world's look-ups (World::Current()).
    static GameObject* Find(std::string_view name, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform.Children()) child->GetGameObject().CollectInChildren(out, includeInactive);
    }
    void RefreshActive(bool parentActive);

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool keepOnLoad = false;
    bool destroyed = false;  // torn down at the safe point, freed right after
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine
