#pragma once
// A piece of behaviour or data attached to a GameObject. The object owns its components and
// the world calls their lifecycle in this order:
//   Awake          once, when the object is first active in the hierarchy (after the whole
//                  template or scene it came with has been built);
//   OnEnable       after Awake, and whenever the component becomes active and enabled again;
//   Start          once, before the first Update (on the next frame's Update pass);
//   FixedUpdate    per fixed physics step, then the physics integrates and reports contacts
//                  (OnTriggerEnter / OnTriggerExit);
//   Update, then the waiting tasks and tweens, then LateUpdate, once per frame;
//   OnDisable      whenever it stops being active and enabled (also before OnDestroy);
//   OnDestroy      once, at the frame's safe point after destruction was asked for.
// Components marked for destruction receive no further Start or Update calls.
//
// Template fields: a component type registered by name (ComponentRegistry) reads its fields
// from a template's JSON in ReadFields, through the FieldReader, before Awake.

#include "engine/scene/Handle.h"
#include "engine/util/Object.h"
#include "engine/tasks/TaskScheduler.h"

#include <string>
#include <string_view>

namespace engine {

class Collider;
class FieldReader;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // Own enabled flag; the component runs only when it is enabled and its object is active
    // in the hierarchy.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Waiting tasks owned by this component (they end with it or when its object is
    // deactivated). A task started on an inactive object does not run and returns 0.
    TaskId StartTask(Task task, std::string name = {});
    void StopTask(TaskId id);
    void StopTask(std::string_view name);
    void StopAllTasks();

    // Sibling look-ups on the same object.
    template <typename T> T* GetComponent() const;

    // Sets the component's fields from a template; unknown fields are errors.
    virtual void ReadFields(FieldReader& fields);
    // Runs once the rest of the object's node (its other components and its children) has
    // been built, before Awake, with the same fields: a component that names other objects
    // of its subtree by child path ("Viewport/Content") finds them here and reports a wrong
    // path through fields.Fail. The fields were already checked by ReadFields.
    virtual void LinkFields(FieldReader& /*fields*/) {}

    // Lifecycle hooks, called by the world only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    // The window lost the focus or the app went to the background (a game pauses here).
    virtual void OnApplicationFocusLost() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;   // OnEnable ran and OnDisable has not yet
    bool startQueued = false;
    bool destroyRequested = false;
    bool destroyed = false;
};

}  // namespace engine

// Components are always used with their object; GetComponent's body lives there.
#include "engine/scene/GameObject.h"
