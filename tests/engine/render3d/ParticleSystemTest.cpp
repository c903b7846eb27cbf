// Particle systems run their course: bursts fade and report stopped, loops go on until
// stopped, scale reaches size and speed, and nothing is emitted past the end of a run.

#include "engine/render3d/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

engine::ParticleSettings Burst() {
    engine::ParticleSettings s;
    s.durationSec = 0.2f;
    s.burstCount = 30;
    s.lifetimeMinSec = 0.5f;
    s.lifetimeMaxSec = 1.0f;
    s.speedMin = s.speedMax = 2.0f;
    return s;
}

// Feeds whole steps until their sum reaches the requested time, so the last step may run up to one
// dt past it.
void Advance(engine::ParticleSystem& ps, float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) ps.Update(dt);
}

TEST(ParticleSystem, ABurstFadesOutAndThenHasStopped) {
    engine::ParticleSystem ps(Burst());
    EXPECT_EQ(ps.Particles().size(), 30u);
    EXPECT_FALSE(ps.HasStopped());
    // 0.4 s lies between the run's end at 0.2 s and the shortest life of 0.5 s, so emission is
    // over while all particles live.
    Advance(ps, 0.4f);
    EXPECT_FALSE(ps.IsEmitting()) << "a non-looping run ends after its duration";
    EXPECT_FALSE(ps.HasStopped()) << "its particles are still alive";
    // 1.1 s in total outlasts the longest life of 1.0 s.
    Advance(ps, 0.7f);
    EXPECT_TRUE(ps.HasStopped());
    EXPECT_TRUE(ps.Particles().empty());
}

TEST(ParticleSystem, ALoopKeepsEmittingUntilStoppedThenDrainsOrClears) {
    engine::ParticleSettings s = Burst();
    s.looping = true;
    s.burstCount = 0;
    s.ratePerSec = 100;
    engine::ParticleSystem ps(s);
    Advance(ps, 3.0f);
    EXPECT_TRUE(ps.IsEmitting());
    // At 100 per second and at least 0.5 s of life, about 50 are alive at once; 40 leaves some
    // margin.
    EXPECT_GT(ps.Particles().size(), 40u);
    ps.Stop();
    EXPECT_FALSE(ps.HasStopped());
    Advance(ps, 1.1f);
    EXPECT_TRUE(ps.HasStopped());

    engine::ParticleSystem cleared(s);
    Advance(cleared, 1.0f);
    // With true, the live particles go at once, with no update needed.
    cleared.Stop(true);
    EXPECT_TRUE(cleared.HasStopped());
}

TEST(ParticleSystem, RateEmitsTheRightCountAcrossUnevenFrames) {
    engine::ParticleSettings s;
    s.durationSec = 1.0f;
    s.ratePerSec = 50;
    // Lives far longer than the test keep every emitted particle countable.
    s.lifetimeMinSec = s.lifetimeMaxSec = 10.0f;
    engine::ParticleSystem ps(s);
    // The first five frames add up to 0.751 s, the sixth crosses the end at 1.0 s and the seventh
    // lies wholly after it.
    const float frames[] = {0.013f, 0.021f, 0.3f, 0.017f, 0.4f, 0.25f, 0.1f};
    for (float dt : frames) ps.Update(dt);
    EXPECT_EQ(ps.Particles().size(), 50u) << "exactly the duration's worth, none after it ends";
}

TEST(ParticleSystem, ScaleWidensSpeedAndSizeAndTheSystemReplays) {
    // The same seed gives both systems the same random draws, so particles at one index can be
    // compared.
    engine::ParticleSystem small(Burst(), 7), big(Burst(), 7);
    big.SetScale(3.0f);
    big.Play();
    small.Play();
    small.Update(0.1f);
    big.Update(0.1f);
    // Index 40 lies beyond one burst of 30, so it belongs to the burst from Play, emitted after
    // the scale was set.
    EXPECT_NEAR(big.Particles()[40].velocity.Magnitude(), 3.0f * small.Particles()[40].velocity.Magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(big.Particles()[40].size, 3.0f);
    Advance(small, 2.0f);
    ASSERT_TRUE(small.HasStopped());
    small.Play();
    EXPECT_FALSE(small.HasStopped()) << "a stopped system plays again";
}

TEST(ParticleSystem, NeverHoldsMoreThanItsLimit) {
    engine::ParticleSettings s = Burst();
    s.burstCount = 1000;
    s.maxParticles = 64;
    engine::ParticleSystem ps(s);
    EXPECT_EQ(ps.Particles().size(), 64u);
}

}  // namespace
