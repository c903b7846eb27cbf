#include "screens/WorldGallery/WorldGalleryScene.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "screens/WorldGallery/WorldGalleryDirector.h"

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes) {
    // The scene file and the templates it instantiates find their types in the game's one
    // registration (RegisterAllComponents).
    scenes.RegisterFile(WORLD_GALLERY_SCENE_NAME, WORLD_GALLERY_SCENE_FILE, &AddWorldGalleryDirector);
}

void AddWorldGalleryDirector(engine::World& world) {
    AudioManager::Ensure(world);
    // The director sits on an object of its own, made here and not in the scene file.
    world.CreateGameObject("WorldGallery").AddComponent<WorldGalleryDirector>();
}
