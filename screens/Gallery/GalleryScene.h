#pragma once
// The development gallery ("Gallery"): one screen with every widget and every generated
// picture, and a dialog that opens and closes with the game's pop-up effect, so anyone can
// see the engine draw. Not reachable from the game's menus; start it with
// `deadshift --scene Gallery`. Built in code when the scene loads.

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

inline constexpr const char* GALLERY_SCENE_NAME = "Gallery";

void RegisterGalleryScene(engine::SceneRegistry& scenes);
void BuildGalleryScene(engine::World& world);
