#pragma once
// Registers the component types of the menu screens (the dialog controllers, the menu's own
// controller and the wallet header) by the names their templates use, and the menu scene
// ("TopScene"). Called once at start-up, with the other folders' registrations.
namespace engine {
class SceneRegistry;
}

void RegisterScreenComponents();
void RegisterTopScene(engine::SceneRegistry& scenes);
