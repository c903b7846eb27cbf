#pragma once
// The one clock game code reads: frame time (scaled by the time scale), unscaled frame time,
// game and real time since start, the frame count and the fixed physics step. Owned by the
// World, advanced once per frame from a TimeSource; game logic never reads the platform
// clock itself. Now() is the device's local wall clock. A time scale of 0 holds game time (and so game-time waits, tweens on game
// time and the physics step) still while real time runs on.

#include "engine/time/DateTime.h"

#include <cstdint>

namespace engine {

class TimeSource;

class Clock {
public:
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;  // s, the 50 Hz physics step
    static constexpr float MAX_FRAME_DELTA = 1.0f / 3.0f;  // s, longest game-time frame after a hitch
    static constexpr int DEFAULT_MAX_FIXED_STEPS = 8;     // catch-up steps per frame at most

    // Game-time length of this frame (s); inside FixedUpdate, the fixed step instead.
    float DeltaTime() const { return inFixedStep ? fixedDelta : delta; }
    // Game-time length of this frame (s), inside FixedUpdate too.
    float FrameDeltaTime() const { return delta; }
    float UnscaledDeltaTime() const { return unscaledDelta; }  // s
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }
    double GameTime() const { return gameTime; }  // s of game time since start
    double RealTime() const { return realTime; }  // s of real time since start
    std::uint64_t FrameCount() const { return frameCount; }
    // The local date-time now (not held by time scale).
    DateTime Now() const;

    float FixedDeltaTime() const { return fixedDelta; }
    void SetFixedDeltaTime(float seconds) { if (seconds > 0.0f) fixedDelta = seconds; }
    int MaxFixedStepsPerFrame() const { return maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { if (steps > 0) maxFixedSteps = steps; }
    bool InFixedStep() const { return inFixedStep; }

    // Called by the world.
    void SetSource(const TimeSource* source_) { source = source_; }
    void BeginFrame(double unscaledSeconds);
    void SetInFixedStep(bool inside) { inFixedStep = inside; }

private:
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::uint64_t frameCount = 0;
    float fixedDelta = DEFAULT_FIXED_DELTA;
    int maxFixedSteps = DEFAULT_MAX_FIXED_STEPS;
    bool inFixedStep = false;
    const TimeSource* source = nullptr;
};

}  // namespace engine
