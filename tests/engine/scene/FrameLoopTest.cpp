/*
 * Drives a World through frames of chosen length and checks what each one does to game time,
 * physics steps, frame phases and loaded scenes. The results are read back from the world's clock,
 * from a small counting component, or from logs that record the order of calls. Leftover step
 * time, the time scale and the active scene carry from one frame to the next, so the order of
 * frames inside a test is part of its expected numbers. One test builds its own worlds instead of
 * using the fixture, to check which world counts as current.
 */
#include "engine/scene/FramePhases.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;

// Counts callbacks so that a test can compare totals before and after a frame. It also keeps the
// DeltaTime seen inside FixedUpdate, because the same call gives the frame's length once the frame
// is over.
struct StepCounter : Component {
    int fixedSteps = 0;
    int updates = 0;
    float fixedDeltaSeen = 0.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltaSeen = GetWorld().GetClock().DeltaTime();
    }
    void Update() override { ++updates; }
};

class FrameLoopTest : public testing_support::WorldFixture {};

TEST_F(FrameLoopTest, FixedStepRunsAsOftenAsGameTimeRequires) {
    auto& counter = world.CreateGameObject("Counter").AddComponent<StepCounter>();
    struct Case {
        float frame;  // s
        float timeScale;
        int expectedSteps;
    };
    // The rows run in order on one world and depend on each other. The first leaves 0.05 - 2 *
    // 0.02 = 0.01 s, so the second has 0.06 s to spend and takes three steps. Reordering them
    // changes the expected counts.
    const Case cases[] = {
        {0.05f, 1.0f, 2},  // 0.05 s: two steps, 0.01 s carried over
        {0.05f, 1.0f, 3},  // the carried 0.01 s completes a third
        {0.04f, 0.5f, 1},  // half speed: 0.02 s of game time
        {0.50f, 0.0f, 0},  // paused: no physics at all
        {1.00f, 1.0f, engine::Clock::DEFAULT_MAX_FIXED_STEPS},  // a long hitch is capped
    };
    for (const Case& c : cases) {
        world.GetClock().SetTimeScale(c.timeScale);
        // The counter is never reset, so each row compares the difference made by its own frame.
        const int before = counter.fixedSteps;
        Frame(c.frame);
        EXPECT_EQ(counter.fixedSteps - before, c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
    }
    EXPECT_FLOAT_EQ(counter.fixedDeltaSeen, 0.02f) << "DeltaTime reads the fixed step inside FixedUpdate";
}

// Both ways of loading must drop the leftover step time. If the old 0.015 s survived, the next
// 0.015 s would make 0.03 s and a step would run too early; from zero, 0.015 s gives none and a
// further 0.005 s completes the first.
TEST_F(FrameLoopTest, ASceneStartsItsPhysicsOnAWholeStep) {
    world.Scenes().Register("Empty", [](engine::World&) {});
    world.Scenes().Register("Counted", [](engine::World& w) { w.CreateGameObject("Counter").AddComponent<StepCounter>(); });
    for (const bool loadLater : {false, true}) {
        Frame(0.015f);  // 0.015 s of game time left unstepped by the scene before
        if (loadLater) {
            // LoadScene only queues the load, so a frame has to run before the new scene's counter
            // can be found. At 0.001 s that frame brings the leftover to just 0.016 s, too little
            // for a step.
            world.LoadScene("Counted");  // at the frame's safe point, as the fader loads
            Frame(0.001f);
        } else {
            world.LoadSceneNow("Counted");
        }
        auto* counter = world.FindObjectOfType<StepCounter>();
        ASSERT_NE(counter, nullptr);
        Frame(0.015f);
        EXPECT_EQ(counter->fixedSteps, 0) << "the old scene's part step is not the new one's";
        Frame(0.005f);
        EXPECT_EQ(counter->fixedSteps, 1);
        world.LoadSceneNow("Empty");
    }
}

TEST_F(FrameLoopTest, ALongFrameCountsOnlyAsLongAsTheWorldAllows) {
    auto& counter = world.CreateGameObject("Counter").AddComponent<StepCounter>();
    // The bound cuts the 0.5 s frame to about 0.0667 s before anything else uses it. That holds
    // three steps of 0.02 s, where the full hitch would owe 25, and real time also advances by the
    // bounded length only.
    world.SetMaxFrameSeconds(1.0 / 15.0);
    Frame(0.5f);  // a hitch: a scene's build, the window dragged
    const auto& c = world.GetClock();
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(c.DeltaTime(), 1.0f / 15.0f);
    EXPECT_NEAR(c.RealTime(), 1.0 / 15.0, 1e-7);
    EXPECT_EQ(counter.fixedSteps, 3) << "the physics steps the frame's bounded time";
    Frame(0.01f);
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 0.01f) << "a short frame is as long as it was";
}

TEST_F(FrameLoopTest, AWindowsJitteringFramesLandOnTheGridWithoutLosingTime) {
    // As the windowed game runs: frames bounded to 1/15 s, a paced loop that waits at least
    // 1/240 s, a device clock that jitters around 1/60 s.
    constexpr double GRID = 7680.0;
    world.SetMaxFrameSeconds(1.0 / 15.0);
    // The grid is in ticks per second: 1/60 s is 128 ticks, 1/240 s is 32 and 1/15 s is 512, so
    // these lengths can be met exactly.
    world.SetFrameGrid(GRID);
    std::mt19937 random(24);
    std::normal_distribution<double> jitter(1.0 / 60.0, 0.0015);
    const auto& c = world.GetClock();
    double source = 0.0;
    std::set<float> steps;
    for (int frame = 0; frame < 1800; ++frame) {
        // The upper clamp of 1/20 s stays below the 1/15 s bound. No frame is cut short, which is
        // what lets RealTime be compared with the plain sum in source.
        double elapsed = std::clamp(jitter(random), 1.0 / 240.0 + 1e-6, 1.0 / 20.0);
        if (frame % 300 == 299) elapsed = 1.0 / 240.0 + 1e-6;  // a catch-up frame at the pacing's floor
        clock.Advance(elapsed);
        source += elapsed;
        world.RunFrame();
        const float step = c.UnscaledDeltaTime();
        const double ticks = static_cast<double>(step) * GRID;
        ASSERT_NEAR(ticks, std::round(ticks), 1e-3) << "frame " << frame << " is off the grid";
        ASSERT_GE(step, 1.0f / 240.0f) << "frame " << frame;
        ASSERT_LE(step, 1.0f / 15.0f) << "frame " << frame;
        // The total may be off by at most one tick at every frame, however many have run, so a
        // rounding error that added up would fail here.
        ASSERT_NEAR(c.RealTime(), source, 1.0 / GRID) << "frame " << frame << ": the rounding carries over, never drifts";
        steps.insert(step);
    }
    EXPECT_LT(steps.size(), 80u) << "a few dozen distinct steps for a run to keep";

    // Whole sixtieths stay whole sixtieths, whatever the device clock's last bit says.
    for (int frame = 0; frame < 600; ++frame) {
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
        ASSERT_EQ(c.UnscaledDeltaTime(), 1.0f / 60.0f) << "frame " << frame;
    }
    // A hitch still counts as the bound.
    clock.Advance(0.5);
    world.RunFrame();
    EXPECT_EQ(c.UnscaledDeltaTime(), 1.0f / 15.0f);
}

TEST_F(FrameLoopTest, ClockSeparatesGameAndRealTime) {
    Frame(0.1f);
    // The second frame adds 0.1 s of real time and no game time, which leaves the totals at 0.2
    // and 0.1. A negative scale is held at zero, so game time cannot run backwards.
    world.GetClock().SetTimeScale(0.0f);
    Frame(0.1f);
    const auto& c = world.GetClock();
    EXPECT_FLOAT_EQ(c.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(c.GameTime(), 0.1, 1e-6);
    EXPECT_NEAR(c.RealTime(), 0.2, 1e-6);
    EXPECT_EQ(c.FrameCount(), 2u);
    world.GetClock().SetTimeScale(-3.0f);
    EXPECT_EQ(c.TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, PhasesWrapTheFrame) {
    struct Phases : engine::FramePhases {
        std::vector<std::string> log;
        void Input(engine::World&) override { log.push_back("Input"); }
        void Draw(engine::World& w) override { log.push_back("Draw " + std::to_string(w.ObjectCount())); }
    } phases;
    struct Logs : Component {
        std::vector<std::string>* log = nullptr;
        void Update() override {
            log->push_back("Update");
            // The object is still there while Update runs and is gone by the time Draw counts,
            // hence "Draw 0".
            GetWorld().Destroy(GetGameObject());
        }
    };
    world.CreateGameObject("A").AddComponent<Logs>().log = &phases.log;
    world.SetFramePhases(&phases);
    Frame();
    // The phases object lives on this test's stack while the world belongs to the fixture, so the
    // pointer is taken back before it dangles.
    world.SetFramePhases(nullptr);
    EXPECT_EQ(phases.log, (std::vector<std::string>{"Input", "Update", "Draw 0"})) << "Draw sees the safe point's result";
}

TEST_F(FrameLoopTest, SceneLoadReplacesAllButSurvivors) {
    std::vector<std::string> destroyed;
    struct Tracks : Component {
        std::vector<std::string>* out = nullptr;
        void OnDestroy() override { out->push_back(GetGameObject().Name()); }
    };
    world.Scenes().Register("TopScene", [&](engine::World& w) {
        w.CreateGameObject("TopCanvas").AddComponent<Tracks>().out = &destroyed;
    });
    world.Scenes().Register("RaceScene", [&](engine::World& w) { w.CreateGameObject("FinishLine"); });
    world.LoadSceneNow("TopScene");
    GameObject& manager = world.CreateGameObject("GameManager");
    world.CreateGameObject("Child", &manager.GetTransform());
    // Marking the parent is enough to keep its child too, as the lookup of GameManager/Child shows
    // after the load.
    world.DontDestroyOnLoad(manager);
    Handle<GameObject> canvas(world.Find("TopCanvas"));

    world.LoadScene("RaceScene");
    EXPECT_EQ(world.ActiveSceneName(), "TopScene") << "loading waits for the safe point";
    EXPECT_TRUE(canvas);
    Frame();
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
    EXPECT_FALSE(canvas);
    EXPECT_EQ(destroyed, std::vector<std::string>{"TopCanvas"});
    EXPECT_NE(world.Find("GameManager/Child"), nullptr);
    EXPECT_NE(world.Find("FinishLine"), nullptr);
    // An unregistered name throws at the call itself, not later at the safe point.
    EXPECT_THROW(world.LoadScene("NoSuchScene"), std::invalid_argument);
}

}  // namespace

namespace {

// A newly built world becomes current, and MakeCurrent can hand that role back. Destroying the
// current world passes it to one that is still alive, or leaves null when none remains.
TEST(WorldCurrentTest, TheCurrentWorldIsAlwaysALiveOne) {
    engine::ManualClock clock;
    auto first = std::make_unique<engine::World>(clock);
    auto second = std::make_unique<engine::World>(clock);
    EXPECT_EQ(engine::World::Current(), second.get());
    first->MakeCurrent();
    EXPECT_EQ(engine::World::Current(), first.get());
    first.reset();
    EXPECT_EQ(engine::World::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::World::Current(), nullptr);
}

TEST_F(FrameLoopTest, WallClockMovesWithTheManualClockAndIgnoresTimeScale) {
    // Starting 30 s before midnight, 45 s lead to 00:00:15 on 2 March, so the date has to roll
    // over as well, even with game time stopped.
    const auto start = *engine::DateTime::FromCalendar(2024, 3, 1, 23, 59, 30, 0, engine::DateTimeKind::Local);
    clock.SetLocalNow(start);
    world.GetClock().SetTimeScale(0.0f);
    RunFor(45.0f, 0.5f);
    EXPECT_NEAR(world.GetClock().Now().SecondsSince(start), 45.0, 1e-3);
    EXPECT_EQ(world.GetClock().Now().Day(), 2);
}

}  // namespace
