#pragma once
// Registers the engine's own component types by name for templates and scene files:
// "Rigidbody", "SphereCollider", "BoxCollider", and the widgets (RegisterUiComponents).
// Call once at start-up (safe to repeat).

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
