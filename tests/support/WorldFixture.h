#pragma once
// A world on a manual clock for engine and scene tests: Frame() advances the clock by one
// frame and runs it, so tests step time by hand and nothing sleeps.

#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;  // s

    void Frame(float seconds = FRAME) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    // Runs frames of the given length until at least `seconds` have passed.
    void RunFor(float seconds, float frame = FRAME) {
        const int count = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < count; ++i) Frame(frame);
    }

    engine::ManualClock clock;
    engine::World world{clock};
};

}  // namespace testing_support
