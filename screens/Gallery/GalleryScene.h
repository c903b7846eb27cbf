#pragma once
// The development gallery ("Gallery"): one screen with every widget and every generated
// picture, and a dialog that opens and closes with the game's pop-up effect, so anyone can
// see the engine draw. Not reachable from the game's menus; start it with
// `deadshift --scene Gallery`. The screen is the scene file "Scenes/Gallery"; what its
// buttons do and what moves on it is wired here once the file's objects are built.
// Needs the engine's widget types registered (engine::RegisterEngineComponents).

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

inline constexpr const char* GALLERY_SCENE_NAME = "Gallery";
inline constexpr const char* GALLERY_SCENE_FILE = "Scenes/Gallery";

void RegisterGalleryScene(engine::SceneRegistry& scenes);
// Gives the built scene its behaviour: the dialog's buttons and the looping effects.
void WireGalleryScene(engine::World& world);
