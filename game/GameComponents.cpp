/*
 * Ties the registry name "GameManager" to the component type it creates.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/GameManager.h"

void RegisterGameComponents() { engine::ComponentRegistry::Register<GameManager>("GameManager"); }
