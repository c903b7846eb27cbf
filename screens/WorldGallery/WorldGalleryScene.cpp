#include "screens/WorldGallery/WorldGalleryScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ChaseViewPainter.h"
#include "screens/WorldGallery/WorldGalleryDirector.h"

#include <cstdio>

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes) {
    scenes.Register(WORLD_GALLERY_SCENE_NAME, &BuildWorldGalleryScene);
}

void BuildWorldGalleryScene(engine::World& world) {
    // Sound is a bonus here: without a device the gallery still shows everything.
    if (!engine::AudioDevice::IsOpen() && !engine::AudioDevice::Open(false))
        std::fprintf(stderr, "[WorldGallery] no sound: %s\n", engine::AudioDevice::LastError().c_str());
    engine::GameObject& audio = world.CreateGameObject("AudioManager");
    for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
        world.CreateGameObject(name, &audio.GetTransform()).AddComponent<engine::AudioSourceComponent>();
    audio.AddComponent<AudioManager>();
    world.CreateGameObject("ChaseView").AddComponent<ChaseViewPainter>();
    world.CreateGameObject("WorldGallery").AddComponent<WorldGalleryDirector>();
}
