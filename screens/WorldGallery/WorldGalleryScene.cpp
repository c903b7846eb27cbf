/*
 * Registers the gallery's scene file together with the component types it is built from, and names
 * the function that adds the sound and the director once the scene stands.
 */
#include "screens/WorldGallery/WorldGalleryScene.h"

#include "engine/registration/EngineComponents.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/WorldComponents.h"
#include "screens/WorldGallery/WorldGalleryDirector.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes) {
    // The scene file and the templates it instantiates need these types by name.
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    scenes.RegisterFile(WORLD_GALLERY_SCENE_NAME, WORLD_GALLERY_SCENE_FILE, &AddWorldGalleryDirector);
}

void AddWorldGalleryDirector(engine::World& world) {
    AudioManager::Ensure(world);
    // The director sits on an object of its own, made here and not in the scene file.
    world.CreateGameObject("WorldGallery").AddComponent<WorldGalleryDirector>();
}
