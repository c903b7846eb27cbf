/*
 * Ties each name to its class; the strings must match those the scene files use.
 */
#include "core/CoreComponents.h"

#include "core/FadeManager.h"
#include "core/FadeRectangle.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterCoreComponents() {
    engine::ComponentRegistry::Register<FadeManager>("FadeManager");
    engine::ComponentRegistry::Register<FadeRectangle>("FadeRectangle");
}
