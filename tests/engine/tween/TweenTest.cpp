/*
 * Drives tweens, sequences and delayed calls frame by frame and compares the animated values with
 * results worked out by hand. A tween is created through the world's manager, configured by
 * chained calls, and then advanced by the fixture's Frame or RunFor. The tests read the values the
 * tween writes to a transform, a setter or a captured variable, and count its callbacks. Linear
 * easing is used where a midpoint should be easy to compute.
 */
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vector3;

TEST(EaseTest, NamedCurvesFollowTheStandardFormulas) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The expected values are the formulas at 0.5, for example OutCubic: 1 - 0.5^3 = 0.875. Each
    // curve must also start at 0 and end at 1, or a tween would jump at its ends.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::OutCubic, 0.875f},
        {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        {Ease::OutExpo, 1.0f - std::pow(2.0f, -5.0f)},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_EQ(engine::DEFAULT_EASE, Ease::OutQuad);
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.7f), 1.0f) << "Back overshoots";
}

// The references are bound in the order declared, so panel has to stay above t, which is taken
// from it.
class TweenTest : public testing_support::WorldFixture {
protected:
    engine::TweenManager& tweens = world.Tweens();
    engine::GameObject& panel = world.CreateGameObject("ImageDialog");
    engine::Transform& t = panel.GetTransform();
};

TEST_F(TweenTest, ScaleTweenEasesToItsEndAndCompletesOnce) {
    t.SetLocalScale(Vector3::Zero());
    int completions = 0;
    tweens.Scale(t, Vector3::One(), 0.2f)->SetEase(Ease::OutCubic).OnComplete([&] { ++completions; });
    // Half of the 0.2 seconds gives OutCubic's 0.875. The third frame runs past the end, to show
    // that completion is not reported again.
    Frame(0.1f);
    EXPECT_NEAR(t.LocalScale().x, 0.875f, 1e-4f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LoopCountsAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float runSeconds;
        float expectedValue;  // after the run
        int expectedSteps;
        bool completes;
    };
    // Each pass lasts one second, and the finite rows run half a second longer, so a surplus step
    // or a value that moves on after the end would show.
    const Case cases[] = {
        {2, LoopType::Yoyo, 2.5f, 0.0f, 2, true},         // out and back: ends where it began
        {3, LoopType::Yoyo, 3.5f, 10.0f, 3, true},        // an odd count ends at the end
        {3, LoopType::Restart, 3.5f, 10.0f, 3, true},
        {2, LoopType::Incremental, 2.5f, 20.0f, 2, true}, // the second pass goes 10 -> 20
        {-1, LoopType::Yoyo, 10.5f, 5.0f, 10, false},     // endless: halfway back on loop 11
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0;
        bool completed = false;
        tweens.Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
            ->SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { completed = true; });
        RunFor(c.runSeconds, 0.05f);
        EXPECT_NEAR(value, c.expectedValue, 1e-3f) << c.loops << "/" << static_cast<int>(c.type);
        EXPECT_EQ(steps, c.expectedSteps) << c.loops << "/" << static_cast<int>(c.type);
        EXPECT_EQ(completed, c.completes);
        // The endless row is still running here, and its callbacks hold references to this
        // iteration's locals, so it must be killed before they go out of scope.
        tweens.KillAll();
    }
}

TEST_F(TweenTest, RelativeMovesAndIntegersAndDelays) {
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // SetRelative makes the target an offset: x keeps its 1 and z gains 5, whereas an absolute
    // move would pull x to 0. Half a second of delay and half a second of movement end together
    // with the one-second gold count.
    tweens.LocalMove(t, {0.0f, 0.0f, 5.0f}, 0.5f)->SetRelative().SetDelay(0.5f);
    int gold = 0;
    tweens.Int(0, 1000, 1.0f, [&](int v) { gold = v; })->SetEase(Ease::Linear);
    RunFor(0.5f, 0.05f);
    EXPECT_NEAR(t.LocalPosition().z, 0.0f, 1e-4f) << "still in its delay";
    EXPECT_EQ(gold, 500);
    RunFor(0.5f, 0.05f);
    EXPECT_NEAR(t.LocalPosition().z, 5.0f, 1e-4f);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    EXPECT_EQ(gold, 1000);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderAndLoops) {
    // The click bounce: up to 1.2 and back to 1, then a callback.
    std::vector<std::string> log;
    auto bounce = tweens.NewSequence();
    // The setters return a reference, while the sequence takes shared ownership, hence
    // shared_from_this. Both scale tweens are created before either runs, yet the second must
    // start from the 1.2 the first one reaches, so its start value has to be read when its turn
    // comes.
    bounce->Append(tweens.Scale(t, {1.2f, 1.2f, 1.2f}, 0.1f)->SetEase(Ease::Linear).shared_from_this())
        .Append(tweens.Scale(t, Vector3::One(), 0.1f)->SetEase(Ease::Linear).shared_from_this())
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("after"); });
    bounce->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(bounce->Duration(), 0.4f);

    // Running time after each frame: 0.05 is halfway up, 0.15 halfway back, 0.25 inside the
    // interval with nothing logged yet, and 0.45 past the end at 0.4. The appended callback comes
    // before the sequence's own completion.
    Frame(0.05f);
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-4f);
    Frame(0.1f);
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-4f) << "on its way back";
    Frame(0.1f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Frame(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"after", "done"}));

    // A joined pair loops twice as yoyo and ends at the start.
    float a = 0.0f, b = 0.0f;
    // Join starts b together with a, so one pass takes one second, not two. At 1.5 seconds the
    // yoyo is halfway back, with a at 0.5 and b at 1.
    auto pair = tweens.NewSequence();
    pair->Append(tweens.Float(0, 1, 1.0f, [&](float v) { a = v; })->SetEase(Ease::Linear).shared_from_this())
        .Join(tweens.Float(0, 2, 1.0f, [&](float v) { b = v; })->SetEase(Ease::Linear).shared_from_this());
    pair->SetLoops(2, LoopType::Yoyo);
    RunFor(1.5f, 0.05f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    RunFor(1.0f, 0.05f);
    EXPECT_NEAR(a, 0.0f, 1e-3f);
    EXPECT_FALSE(pair->IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    float game = 0.0f, real = 0.0f;
    bool gameCall = false, realCall = false;
    tweens.Float(0, 1, 1.0f, [&](float v) { game = v; })->SetEase(Ease::Linear);
    tweens.Float(0, 1, 1.0f, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUpdate(true);
    tweens.DelayedCall(0.5f, [&] { gameCall = true; });
    tweens.DelayedCall(0.5f, [&] { realCall = true; }, true);
    // A time scale of 0 stops game time only. SetUpdate(true) and the last argument of DelayedCall
    // put a tween on real time, so just those two advance.
    world.GetClock().SetTimeScale(0.0f);
    RunFor(1.0f, 0.1f);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
}

TEST_F(TweenTest, ColourAndAlphaGoThroughTheOwnersAccessors) {
    engine::Color tint = engine::Color::White();
    auto get = [&] { return tint; };
    auto set = [&](const engine::Color& c) { tint = c; };
    // From replaces the starting alpha of 1 with 0, so halfway to 0.8 is 0.4. The getter and
    // setter are the tween's only way to the colour, and red, green and blue must come back
    // unchanged.
    tweens.AlphaTo(get, set, 0.8f, 0.2f)->From(0.0f).SetEase(Ease::Linear);
    Frame(0.1f);
    EXPECT_EQ(tint, engine::Color(1.0f, 1.0f, 1.0f, 0.4f)) << "only the alpha moves";
    Frame(0.1f);
    EXPECT_FLOAT_EQ(tint.a, 0.8f);
    tweens.ColorTo(get, set, engine::Color(1.0f, 0.0f, 0.0f, 0.0f), 0.2f)->SetEase(Ease::Linear);
    Frame(0.1f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.4f, 1e-5f);
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweensAndCallbacks) {
    bool called = false;
    tweens.Scale(t, {2.0f, 2.0f, 2.0f}, 1.0f)->OnComplete([&] { called = true; });
    auto seq = tweens.NewSequence();
    seq->AppendInterval(0.5f).AppendCallback([&] { called = true; });
    // An interval and a callback have no target object, so the sequence is tied to the panel's
    // life only by this link. The scale tween needs none, because it animates the panel's own
    // transform.
    seq->SetLink(panel);
    tweens.DelayedCall(0.5f, [&] { called = true; })->SetLink(panel).Pause();
    Frame(0.1f);
    world.Destroy(panel);
    RunFor(2.0f, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Killing by target with completion jumps to the end first.
    auto& other = world.CreateGameObject("Other");
    tweens.LocalMove(other.GetTransform(), {0, 5, 0}, 3.0f)->OnComplete([&] { called = true; });
    // No frame runs in between: the kill itself must set the end position and call OnComplete. The
    // flag was still false above, so it can serve again.
    EXPECT_EQ(tweens.Kill(other, true), 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(other.GetTransform().LocalPosition(), Vector3(0, 5, 0));
}

}  // namespace
