#pragma once
// Real frames of the booted game without a window: a headless screen with its own save store,
// the gallery as the scene beneath, and the game's root made by the boot, so screen tests can
// open the game's boxes and dialogs over it, tap them through the real pointer path and read
// back what was drawn.

#include "app/AllComponents.h"
#include "engine/platform/InputEvent.h"
#include "game/GameManager.h"
#include "game/GameContext.h"
#include "screens/Gallery/GalleryScene.h"
#include "support/HeadlessScreen.h"
#include "support/ScopedSaveStore.h"

#include <gtest/gtest.h>

namespace testing_support {

class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
        RegisterAllComponents();
        RegisterGalleryScene(screen.GetWorld().Scenes());
        screen.GetWorld().LoadSceneNow(GALLERY_SCENE_NAME);
        game = &GameContext::Of(screen.GetWorld()).Boot();
    }

    // Runs frames for `seconds` and returns the last one drawn.
    engine::PixelBuffer Run(float seconds) {
        engine::PixelBuffer last = screen.NextFrame();
        for (float t = 1.0f / 60; t < seconds; t += 1.0f / 60) last = screen.NextFrame();
        return last;
    }
    void Tap(engine::Vector2 at) {
        screen.GetFrontend().Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
        screen.GetFrontend().Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, at));
    }

    ScopedSaveStore store;
    HeadlessScreen screen;
    GameManager* game = nullptr;
};

}  // namespace testing_support
