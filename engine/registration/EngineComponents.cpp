/*
 * Ties physics types to name strings in ComponentRegistry, then hands over to
 * RegisterUiComponents; the names are separate literals, so renaming a class leaves them
 * unchanged.
 */
#include "engine/registration/EngineComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    RegisterUiComponents();
}

}  // namespace engine
