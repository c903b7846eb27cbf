/*
 * Keeps an object's active state in step with its ancestors and reports changes to the world.
 * SetActive sets the object's own flag; RefreshActive combines it with the parent's state and
 * carries a change down the subtree.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world_, std::string name_) : world(&world_), name(std::move(name_)), transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    const Transform* parent = transform.Parent();
    RefreshActive(!parent || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf;
    // Children depend on this flag and their own, so no change here means none below.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    world->NoteStructureChanged();
    // Index loops: a hook may add components or children while we walk.
    if (world->buildDepth == 0) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (now) {
                world->ActivateComponent(c);
            } else {
                world->DeactivateComponent(c);
                world->tasks.StopAll(c);
            }
        }
    }
    const auto children = transform.Children();
    // Reads the member rather than now: a hook above may have toggled this object again, and
    // children must follow the latest state.
    for (Transform* child : children) child->GetGameObject().RefreshActive(activeInHierarchy);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are set before the world is told, so hooks it runs can already use
    // GetComponent.
    c.gameObject = this;
    components.push_back(std::move(component));
    world->OnComponentAdded(c);
    return c;
}

GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
    World* w = World::Current();
    return w ? w->Find(name, includeInactive) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}

}  // namespace engine
