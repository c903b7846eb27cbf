#pragma once
// A world on a manual clock for engine and scene tests: Frame() advances the clock by one
// frame and runs it, so tests step time by hand and nothing sleeps (but for RunUntilAnswered,
// whose answers come from a real service over the network). Each test has a fresh world, and
// with it a fresh canvas (the design canvas, 1280 × 720), wall clock and game context: nothing
// a test changes there needs putting back.
//
// WorldFixtureWith<First> makes a `first` before the world and ends it after the world (a
// scratch save store, SavedWorldFixture), so it outlives everything the world's objects do.

#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testing_support {

struct NothingFirst {};

template <typename First>
class WorldFixtureWith : public ::testing::Test {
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

    // Runs frames until `done` holds, letting a little real time pass between them for answers
    // that come from outside (a web service on loopback); false after `limit` of real time.
    template <typename Done>
    bool RunUntilAnswered(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    First first;
    engine::ManualClock clock;
    engine::World world{clock};
};

using WorldFixture = WorldFixtureWith<NothingFirst>;

}  // namespace testing_support
