// Every race is written down as it is played, and the run plays again through the race scene
// in a world of its own to the same race, bit for bit: the same time, goals, and the car at
// the same place. Races here are played through the race canvas's own buttons, by the
// built-in driver or by a player who taps at random (shifts at any moment, fire, pauses,
// throttle taps at the start) on frames of random length.
#include "race/RaceSceneFixture.h"

#include "engine/util/GameRandom.h"
#include "progression/StageInfo.h"
#include "race/RunRecording.h"
#include "race/RunReplay.h"
#include "vehicles/Difficulty.h"

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using testing_support::RaceSceneFixture;

std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A player who taps the race's buttons at random, one finger, through the frontend.
class RandomPlayer : public engine::Component {
public:
    void Configure(std::uint32_t seed, engine::Frontend& frontend_) {
        random.seed(seed);
        frontend = &frontend_;
    }
    int Taps() const { return taps; }
    int Pauses() const { return pauses; }

    void Start() override { race = GetWorld().FindObjectOfType<RaceSceneManager>(); }
    void Update() override {
        if (!race) return;
        if (holding) {
            if (--holdFrames <= 0) Release();
            return;
        }
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        const float roll = chance(random);
        if (race->IsPaused()) {
            engine::GameObject* resume = FindAnywhere(GetWorld(), "ButtonResume");
            if (resume && resume->ActiveInHierarchy() && roll < 0.03f) Press(*resume, 1);
            return;
        }
        PlayerVehicleController* player = race->Player();
        if (!player) return;
        const auto mode = player->VehicleRunningMode();
        if (race->Mode() == RaceMode::COUNT_DOWN && mode == VehicleRunningMode::BEFORE) {
            if (roll < 0.05f) Press("ButtonThrottle", 3 + static_cast<int>(random() % 25));
            else if (roll < 0.053f) Press("ButtonPause", 1);
        } else if (mode == VehicleRunningMode::DURING) {
            if (roll < 0.04f) Press("ButtonShiftUp", 1 + static_cast<int>(random() % 4));
            else if (roll < 0.045f) Press("ButtonShiftDown", 1 + static_cast<int>(random() % 3));
            else if (roll < 0.10f) Press("ButtonAttack", 1);
            else if (roll < 0.102f) Press("ButtonPause", 1);
        }
    }

private:
    void Press(std::string_view name, int frames) {
        if (engine::GameObject* button = FindAnywhere(GetWorld(), name)) Press(*button, frames);
    }
    void Press(engine::GameObject& button, int frames) {
        auto* rect = button.GetComponent<engine::RectTransform>();
        if (!rect) return;
        const engine::RectF r = rect->CanvasRect();
        at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        frontend->Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
        if (button.Name() == "ButtonPause") ++pauses;
        ++taps;
        holding = true;
        holdFrames = frames;
    }
    void Release() {
        frontend->Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, at));
        holding = false;
    }

    std::mt19937 random;
    engine::Frontend* frontend = nullptr;
    engine::Handle<RaceSceneManager> race;
    engine::Vector2 at;
    bool holding = false;
    int holdFrames = 0;
    int taps = 0, pauses = 0;
};

class RunReplayTest : public RaceSceneFixture {
protected:
    RunRecording* Recording() { return world.FindObjectOfType<RunRecording>(); }

    // Selects the race in the fixture's records, as the menus would (in memory).
    void Select(const std::string& stageID, Difficulty difficulty, std::size_t car, int level) {
        stages->LastSelectStageID = stageID;
        Stage().LastSelectDifficulty = difficulty;
        VehicleInfo& info = players->VehicleInfoList.at(car);
        for (VehicleParameter* p : info.ParametersInSaveOrder()) p->Level = level;
        players->LastUseVehicleID = info.ID;
    }
    // Runs the race to its finish line on frames of the given lengths (s, as precise as a
    // device's clock: a run keeps each as the frame reported it); false if it never got there.
    template <typename NextStep>
    bool RaceToTheLine(NextStep nextStep, double maxSeconds = 120.0) {
        StartRace();
        for (double t = 0.0; t < maxSeconds;) {
            if (race->ResultRecorded()) return true;
            const double step = nextStep();
            clock.Advance(step);
            world.RunFrame();
            t += step;
        }
        return race->ResultRecorded();
    }
    // The run replayed in a world of its own.
    static std::unique_ptr<RunReplay> Replayed(const runfile::Run& run) {
        auto replay = std::make_unique<RunReplay>(run);
        std::string why;
        EXPECT_TRUE(replay->Prepare(why)) << why;
        replay->PlayToEnd();
        return replay;
    }
    void ExpectSameRace(const RunReplay& replay, const RunOutcome& played, const std::string& what) {
        ASSERT_TRUE(replay.Outcome()) << what << ": the replay never reached the line";
        const RunOutcome& again = *replay.Outcome();
        EXPECT_EQ(Bits(again.timeSec), Bits(played.timeSec)) << what << ": " << again.timeSec << " vs " << played.timeSec;
        EXPECT_EQ(again.goals, played.goals) << what;
        EXPECT_EQ(Bits(again.finalPosition.x), Bits(played.finalPosition.x)) << what;
        EXPECT_EQ(Bits(again.finalPosition.z), Bits(played.finalPosition.z)) << what;
        EXPECT_EQ(again.finishFrame, played.finishFrame) << what;
        EXPECT_EQ(again.zombiesTouched, played.zombiesTouched) << what;
        EXPECT_EQ(again.zombiesShot, played.zombiesShot) << what;
        EXPECT_TRUE(replay.Same()) << what;
    }
};

TEST_F(RunReplayTest, ADrivenRaceIsWrittenDownSavedAsTheBestAndReplaysToTheSameRace) {
    AddDriver(RaceDriver::Skill::PERFECT);
    ASSERT_TRUE(RaceToTheLine([] { return 1.0 / 60.0; }));  // a fast run's frames
    RunRecording* recording = Recording();
    ASSERT_NE(recording, nullptr);
    ASSERT_TRUE(recording->RecordedRun());
    const runfile::Run run = *recording->RecordedRun();
    EXPECT_EQ(run.stageID, Stage().ID);
    EXPECT_EQ(run.vehicleID, race->Player()->Vehicle()->ID);
    EXPECT_EQ(run.contentHash, RunRecording::BuildContentIdentity());
    EXPECT_EQ(Bits(run.claimedTimeSec), Bits(race->Result()->GoalTime));
    EXPECT_EQ(run.steps.size(), recording->Outcome()->finishFrame + 1u);
    int fires = 0, shifts = 0;
    for (const runfile::Event& e : run.events) {
        fires += e.kind == runfile::EventKind::FIRE;
        shifts += e.kind == runfile::EventKind::SHIFT_UP_PRESS;
    }
    EXPECT_EQ(fires, driver->FirePresses());
    EXPECT_EQ(shifts, driver->ShiftPresses());
    EXPECT_EQ(recording->Outcome()->perfectShifts, race->Player()->JudgedShiftCount());

    // The first finish is a new best: its run is saved beside the save store, whole.
    ASSERT_TRUE(race->Result()->IsGoalTimeNewRecord);
    const auto file = runfile::BestRunPath(store.File(), run.stageID, "EASY");
    EXPECT_EQ(recording->SavedFile(), file);
    engine::Result<runfile::Run> saved = runfile::Load(file);
    ASSERT_TRUE(saved) << saved.Error();
    EXPECT_EQ(saved.Value(), run);

    const auto replay = Replayed(run);
    ExpectSameRace(*replay, *recording->Outcome(), "the driven race");
    EXPECT_EQ(*replay->ReplayedRun(), run) << "the replay takes every input where the race took it";

    // A slower race is no new best and leaves the best run as it was.
    AddDriver(RaceDriver::Skill::LATE);
    ASSERT_TRUE(RaceToTheLine([] { return FRAME; }));
    ASSERT_FALSE(race->Result()->IsGoalTimeNewRecord);
    EXPECT_EQ(runfile::Load(file).Value(), run);
}

TEST_F(RunReplayTest, TheTutorialIsNotWrittenDown) {
    tutorial.IsTutorialMode = true;
    StartRace();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(Recording()->IsRecording());
}

// Races with random inputs on frames of random length (or steady ones), across the stages,
// difficulties and cars, each replayed in a fresh world. DEADSHIFT_DETERMINISM_RACES sets how many (20 here;
// scripts/determinism runs 200).
TEST_F(RunReplayTest, RacesWithRandomInputsAndFramesReplayBitForBit) {
    int races = 20;
    if (const char* n = std::getenv("DEADSHIFT_DETERMINISM_RACES")) races = std::max(1, std::atoi(n));
    std::mt19937 random(20270102);
    const Difficulty difficulties[] = {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD, Difficulty::EXPERT};
    int same = 0, pauses = 0, taps = 0;
    for (int i = 0; i < races; ++i) {
        const StageInfo& stage = stages->StageInfoList[random() % stages->StageInfoList.size()];
        const Difficulty difficulty = difficulties[random() % 4];
        const std::size_t car = random() % players->VehicleInfoList.size();
        const int level = 1 + static_cast<int>(random() % 10);
        Select(stage.ID, difficulty, car, level);
        const std::string what = "race " + std::to_string(i) + ": " + stage.ID + " " +
                                 std::string(DifficultyName(difficulty)) + " " + players->VehicleInfoList[car].ID +
                                 " level " + std::to_string(level);
        // Menu frames of their own before the race, so the clocks stand anywhere at its start.
        std::uniform_real_distribution<double> stepLength(runfile::MIN_STEP_SEC, runfile::MAX_STEP_SEC);
        for (int k = static_cast<int>(random() % 40); k > 0; --k) {
            clock.Advance(stepLength(random));
            world.RunFrame();
        }
        // A race that crossed the line under a pause tapped in its last frame left the clock
        // held; the way back to the menu lets it go, as the next race expects.
        world.GetClock().SetTimeScale(1.0f);
        RandomPlayer* player = nullptr;
        const std::uint32_t playerSeed = random();
        afterBuild = [&](engine::World& w) {
            player = &w.CreateGameObject("RandomPlayer").AddComponent<RandomPlayer>();
            player->Configure(playerSeed, frontend);
        };
        // Every other race on steady 1/60 s frames, as a fast run and a 60 Hz screen give them:
        // waits of whole seconds (the resume's count, a zombie's brake) then end right on a frame.
        const bool steady = i % 2 == 0;
        if (!RaceToTheLine([&] { return steady ? 1.0 / 60.0 : stepLength(random); }, 240.0)) {
            ADD_FAILURE() << what << ": the race never finished (mode " << static_cast<int>(race->Mode()) << ", paused "
                          << race->IsPaused() << ", time scale " << world.GetClock().TimeScale() << ")";
            continue;
        }
        RunRecording* recording = Recording();
        ASSERT_TRUE(recording->RecordedRun()) << what;
        const RunOutcome played = *recording->Outcome();
        const runfile::Run run = *recording->RecordedRun();
        pauses += player->Pauses();
        taps += player->Taps();
        {
            const auto replay = Replayed(run);
            ExpectSameRace(*replay, played, what);
            same += replay->Same();
        }
    }
    std::printf("%d of %d random races replayed the same (%d taps, %d pauses)\n", same, races, taps, pauses);
    EXPECT_EQ(same, races);
    EXPECT_GT(pauses, 0) << "the random player paused some races";
}

}  // namespace
