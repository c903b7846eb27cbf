#pragma once
// The world gallery ("WorldGallery"): the chase view in each sky in turn, two cars racing
// down the road through 60 zombies, the roof gun firing, hits, kills and the perfect-shift
// burst, with the race music and every effect of the game played in a cycle, so anyone can
// see and hear the world. A development scene, not reachable from the game's menus; start
// it with `deadshift --scene WorldGallery`. Built in code: an AudioManager with its two
// sources, a ChaseViewPainter and the WorldGalleryDirector that runs the show.

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

inline constexpr const char* WORLD_GALLERY_SCENE_NAME = "WorldGallery";

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes);
void BuildWorldGalleryScene(engine::World& world);
