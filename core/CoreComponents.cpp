#include "core/CoreComponents.h"

#include "core/FadeManager.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterCoreComponents() { engine::ComponentRegistry::Register<FadeManager>("FadeManager"); }
