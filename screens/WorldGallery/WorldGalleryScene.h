#pragma once
// The world gallery ("WorldGallery"): the chase view in each sky in turn, two cars racing
// down the road through 60 zombies, the roof gun firing, hits, kills and the perfect-shift
// burst, with the race music and every effect of the game played in a cycle, so anyone can
// see and hear the world. A development scene, not reachable from the game's menus; start
// it with `deadshift --scene WorldGallery`. The scene file holds the camera, the sky, the
// scenery and the chase-view painter; code adds an AudioManager with its two sources and
// the WorldGalleryDirector, which instantiates the cars, zombies, bullets and effects.

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

inline constexpr const char* WORLD_GALLERY_SCENE_NAME = "WorldGallery";
inline constexpr const char* WORLD_GALLERY_SCENE_FILE = "Scenes/WorldGallery";

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes);
// Runs after the scene file is built: the sound and the director.
void AddWorldGalleryDirector(engine::World& world);
