/*
 * Connects a component to its object and world: enabling runs the world's activation steps, and
 * tasks go to the world's scheduler with this component as owner. Most calls need the object to be
 * set already.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"


namespace engine {

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

World& Component::GetWorld() const { return gameObject->GetWorld(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored, but no activation runs while the object is inactive or the world
    // is building.
    if (!gameObject || !gameObject->ActiveInHierarchy() || GetWorld().buildDepth > 0) return;
    if (value)
        GetWorld().ActivateComponent(*this);
    else
        GetWorld().DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && gameObject && gameObject->ActiveInHierarchy();
}

TaskId Component::StartTask(Task task, std::string name) {
    // Returns 0 in place of a task id, and the task is dropped.
    if (destroyed || !gameObject->ActiveInHierarchy()) {
        Log::Warning("engine", "task not started: object \"" + gameObject->Name() + "\" is inactive");
        return 0;
    }
    return GetWorld().Tasks().Start(*this, std::move(task), std::move(name));
}

void Component::StopTask(TaskId id) { GetWorld().Tasks().Stop(id); }

// Passes the owner, so the name is looked up for this component.
void Component::StopTask(std::string_view name) { GetWorld().Tasks().Stop(*this, name); }

void Component::StopAllTasks() { GetWorld().Tasks().StopAll(*this); }

}  // namespace engine

namespace engine {

// A component without template fields accepts none; the reader reports any it was given.
void Component::ReadFields(FieldReader& /*fields*/) {}

}  // namespace engine
