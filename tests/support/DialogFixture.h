#pragma once
// A world for the menu dialogs' tests: the game's component types registered, the language
// table loaded, a save store of the test's own with a configuration, and an AudioManager
// with its two sources on SDL's dummy driver, so dialogs play, fade and stop real music.
// Dialog templates are instantiated by resource path; Dialog() finds one by its root name.

#include "core/ConfigManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/registration/EngineComponents.h"
#include "presentation/AudioManager.h"
#include "core/TextManager.h"
#include "screens/Registration/ScreenComponents.h"
#include "support/SavedWorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>

namespace testing_support {

class DialogFixture : public SavedWorldFixture {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::AudioDevice::Open(true)) << engine::AudioDevice::LastError();
        engine::RegisterEngineComponents();
        RegisterScreenComponents();
    }

    void SetUp() override {
        world.MakeCurrent();
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
        config.LoadConfig();
        engine::GameObject& root = world.CreateGameObject("AudioManager");
        for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
            world.CreateGameObject(name, &root.GetTransform()).AddComponent<engine::AudioSourceComponent>();
        ConfigManager::SourceOf(world) = [held = heldConfig] { return held.get(); };
        audio = &root.AddComponent<AudioManager>();
        ASSERT_EQ(AudioManager::In(world), audio);
    }

    // Builds a template into the world and runs a frame so its objects have started.
    engine::GameObject& Instantiate(const std::string& path) {
        engine::GameObject* built = world.Instantiate(path);
        EXPECT_NE(built, nullptr) << path;
        Frame();
        return *built;
    }

    // Held by the world's source too, so the world's managers still read it while the world goes.
    std::shared_ptr<ConfigManager> heldConfig = std::make_shared<ConfigManager>();
    ConfigManager& config = *heldConfig;
    AudioManager* audio = nullptr;
};

}  // namespace testing_support
