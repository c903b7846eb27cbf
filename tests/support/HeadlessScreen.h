#pragma once
// Real frames without a window, for screen tests: a headless display, a manual clock, a world
// whose frame loop draws into that display, and one call that runs a frame and reads back
// what it drew. Tests assert on OpenError() first: a display that could not open is a
// failure of the test, not a skip.

#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/render/PixelBuffer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include <memory>
#include <string>

namespace testing_support {

class HeadlessScreen {
public:
    explicit HeadlessScreen(engine::DisplaySettings settings = {}) : world(clock) {
        settings.headless = true;
        display = engine::Display::Open(settings, &openError);
        if (display) {
            frontend = std::make_unique<engine::Frontend>(display.get());
            world.SetFramePhases(frontend.get());
        }
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    bool IsOpen() const { return display != nullptr; }
    // Why the display did not open; empty when it did.
    const std::string& OpenError() const { return openError; }

    engine::World& GetWorld() { return world; }
    engine::ManualClock& Clock() { return clock; }
    engine::Display& GetDisplay() { return *display; }
    engine::Frontend& GetFrontend() { return *frontend; }

    // Advances the clock by one frame (1/60 s by default), runs the frame, returns its pixels.
    engine::PixelBuffer NextFrame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        world.RunFrame();
        return display->GetRenderer().ReadPixels();
    }

private:
    // Declared so that the world and the frontend go before the display they draw into.
    std::string openError;
    std::unique_ptr<engine::Display> display;
    engine::ManualClock clock;
    engine::World world;
    std::unique_ptr<engine::Frontend> frontend;
};

}  // namespace testing_support
