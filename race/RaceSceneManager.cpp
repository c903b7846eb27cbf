/*
 * Runs one race from scene set-up to the result dialog. Start builds the stage, HUD and cars, then
 * RaceProcess moves the race from mode to mode, each carried by its own task: camera fly-in,
 * throttle prompt (tutorial only), count-down, racing, finish, result. Meanwhile Update counts the
 * race times, samples the time slip and feeds the HUD each frame. The cars report the finish line
 * through callbacks, and the player's crossing is what ends the racing mode. Set the records
 * before Start, since the stage, the cars and the ways out of the race come from them.
 */
#include "race/RaceSceneManager.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "core/CO.h"
#include "presentation/MarroEffect.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "progression/StageInfo.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/EnemyVehicleController.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceGhost.h"
#include "race/RunRecording.h"
#include "race/SceneLookup.h"
#include "race/StageBuilder.h"
#include "core/DialogParts.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehiclephysics/dashboard/Dashboard.h"
#include "vehicles/VehicleInfo.h"
#include "vehicles/VehicleInfoListManager.h"
#include "vehicles/VehicleSetup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <string>

// A missing tutorial record reads as "not a tutorial", so this can be asked before the records are
// filled.
bool RaceSceneManager::IsTutorialMode() const { return records.tutorial && records.tutorial->IsTutorialMode; }

// Dereferences the stage catalogue without a check; Start's test of Complete() is what makes that
// valid for the rest of the race.
StageInfo& RaceSceneManager::SelectedStage() { return records.stages->GetLastSelectStageInfo(); }

// Each early return leaves `started` false, and that keeps Update idle and pauses refused while
// the scene is on its way out. The order matters: the HUD is resolved before what looks things up
// on its canvas, and the player's car is made before the opponent and the ghost, which both refer
// to it.
void RaceSceneManager::Start() {
    if (!records.Complete()) {
        engine::Log::Error("RaceScene", "the game's records are not set up: back to the top scene");
        LeaveForTop();
        return;
    }
    engine::World& world = GetWorld();
    const bool tutorial = IsTutorialMode();
    // Checked here because RacePrepareProcess dereferences the camera without a test of its own.
    raceCamera = FindAnywhere(world, "RaceCamera");
    if (!raceCamera) throw std::runtime_error("the race scene has no \"RaceCamera\"");
    hud.Resolve(world);
    tutorialDirector.Resolve(hud.Canvas(), records.tutorial, tutorial);

    BeginRun(tutorial);

    // The stage goes in first, so every car's target list sees its whole zombie layout.
    StageBuilder* stageBuilder = world.FindObjectOfType<StageBuilder>();
    if (stageBuilder) stageBuilder->BuildSelectedStage(*records.stages, tutorial);

    // The debug button belongs to development builds only; the layout keeps out of a notch.
    engine::GameObject& debug = hud.DebugButton();
    // The flag can only hide the button: one that the scene file has switched off stays off even
    // when showDebugControls is true.
    debug.SetActive(debug.ActiveSelf() && records.showDebugControls);
    hud.FitSafeArea();

    // The result record and the record area.
    StageInfo& stage = SelectedStage();
    StageProgress& progress = stage.GetSelectStageProgress();
    // The result must exist before the cars run: SampleTimeSlip and FillResult write into it, and
    // Update and the opponent's finish skip their part while it is empty.
    raceResult.emplace(progress.TargetGoalTime);
    hud.ShowBestRecord(progress.BestGoalTime);
    hud.HideAtStart(tutorial);
    WireButtons();
    {
        using dialog_parts::Require;
        engine::GameObject& canvas = hud.Canvas();
        // The buttons that the pause holds and later gives back. A race button added to the canvas
        // has to be listed here too, or it would still take input behind the dialog.
        std::vector<engine::Handle<engine::Button>> controls{&hud.PauseButton()};
        for (const char* path : {"VehicleButtonArea/ButtonThrottle", "VehicleButtonArea/ButtonShiftUp",
                                 "VehicleButtonArea/ButtonShiftDown", "VehicleButtonArea/ButtonAttack"})
            controls.emplace_back(&Require<engine::Button>(canvas, path, "Button"));
        // The callbacks hold a handle rather than `this`, and test it on each call, so a click
        // that comes after the manager is gone does nothing.
        engine::Handle<RaceSceneManager> self(this);
        auto call = [self](void (RaceSceneManager::*handler)()) {
            return [self, handler] {
                if (self) (self.Get()->*handler)();
            };
        };
        pause.Resolve(world, tutorial, stage.NeedStaminaCount,
                      {call(&RaceSceneManager::OnClickButtonResume), call(&RaceSceneManager::OnClickButtonRestart),
                       call(&RaceSceneManager::OnClickButtonLeave)},
                      std::move(controls));
    }

    // On failure the helper has already asked for the top scene, so Start has only to stop.
    if (!CreatePlayer(stage, tutorial)) return;
    if (!tutorial && !CreateEnemy(stage)) return;
    if (!tutorial) StartGhost(stage);

    // The position bars run from the start line to the finish line.
    engine::GameObject* finishLine = stageBuilder ? stageBuilder->FinishLine() : world.FindWithTag("FinishLine");
    // Without a finish line object the line is taken to be at z 0, and the position bars and the
    // slip's distances are then measured to that point.
    finishLineZ = finishLine ? finishLine->GetTransform().Position().z : 0.0f;
    const float playerZ = playerVehicleController->GetTransform().Position().z;
    // The origin of the time slip's distances: a car that started at z = 5 and now stands at z =
    // 105 has covered 100 m.
    playerStartZ = playerZ;
    float enemyZ = 0.0f;
    if (EnemyVehicleController* enemy = enemyVehicleController.Get()) enemyZ = enemy->GetTransform().Position().z;
    // A null opponent position stands for a race without one, as in the tutorial; Update passes
    // null in the same way.
    hud.SetUpPositions(playerZ, enemyVehicleController ? &enemyZ : nullptr, finishLineZ);

    // Set once both cars and the HUD are ready, because from here on Update reads them each frame.
    started = true;
    RaceProcess(RaceMode::RACE_PREPARE);
}

// Hands the run recording the stage, the car and the callbacks through which recorded taps are
// played back. Without a RunRecording in the scene the race goes on unrecorded, which is why each
// later use of `run` tests the handle first.
void RaceSceneManager::BeginRun(bool tutorial) {
    // The run begins before anything of the race draws on its chance.
    run = GetWorld().FindObjectOfType<RunRecording>();
    if (!run) return;
    // The same choice of car as in CreatePlayer. Change both together, or the run would be written
    // down for another car than the one driven.
    VehicleInfo& car = tutorial ? records.playerVehicles->VehicleInfoList.at(CO::TUTORIAL_VEHICLE_INDEX)
                                : records.playerVehicles->GetLastUseVehicleInfo();
    engine::Handle<RaceSceneManager> self(this);
    engine::Handle<engine::Button> attack(&dialog_parts::Require<engine::Button>(hud.Canvas(), "VehicleButtonArea/ButtonAttack", "Button"));
    RunRecording::Taps taps;
    // A replayed tap reaches the race as a finger's would: a fire only where the button takes one.
    taps.fire = [self, attack] {
        if (self && self->Player() && attack && attack->IsActiveAndEnabled() && attack->IsInteractable())
            self->Player()->OnClickAttack();
    };
    // Pause and resume go through the button handlers, so a replayed tap meets the same conditions
    // as a real one.
    taps.pause = [self] {
        if (self) self->OnClickButtonPause();
    };
    taps.resume = [self] {
        if (self) self->OnClickButtonResume();
    };
    run->BeginRace(SelectedStage(), car, tutorial, std::move(taps));
}

// Tries at most two files, first the chosen ghostRunFile and then the player's own best run of
// this stage and difficulty. A file that is absent, does not load, belongs to another race or
// cannot be shown only moves the search on; if both fail, the race simply has no ghost.
void RaceSceneManager::StartGhost(StageInfo& stage) {
    PlayerVehicleController* player = playerVehicleController.Get();
    if (!records.showGhost || !player || (run && run->IsReplay())) return;
    const std::string difficulty(DifficultyName(stage.LastSelectDifficulty));
    std::filesystem::path file = records.ghostRunFile;
    std::error_code ec;
    // The step expression also runs on `continue`, so each failure of attempt 0 leads to the best
    // run's file in attempt 1. The loop ends after that, though the expression looks up the same
    // file once more.
    for (int attempt = 0; attempt < 2; ++attempt, file = RaceGhost::BestRunFile(stage.ID, difficulty)) {
        if (file.empty() || !std::filesystem::exists(file, ec)) continue;
        engine::Result<runfile::Run> loaded = runfile::Load(file);
        if (!loaded) {
            engine::Log::Warning("RaceScene", "no ghost: " + loaded.Error());
            continue;
        }
        if (loaded.Value().stageID != stage.ID ||
            loaded.Value().difficulty != static_cast<std::uint8_t>(stage.LastSelectDifficulty)) {
            engine::Log::Warning("RaceScene", "no ghost from " + file.string() + ": it is a run of another race");
            continue;
        }
        engine::GameObject& object = GetWorld().CreateGameObject(RaceGhost::OBJECT_NAME);
        std::string why;
        // Success ends the search. On failure the object is destroyed, so the second attempt
        // starts with one of its own and no empty ghost stays in the scene.
        if (object.AddComponent<RaceGhost>().Show(loaded.Value(), *player, why)) return;
        engine::Log::Warning("RaceScene", "no ghost: " + why);
        GetWorld().Destroy(object);
    }
}

void RaceSceneManager::WireButtons() {
    engine::Handle<RaceSceneManager> self(this);
    auto hook = [&](engine::Button* button, void (RaceSceneManager::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    };
    using dialog_parts::Require;
    engine::GameObject& canvas = hud.Canvas();
    hook(&hud.PauseButton(), &RaceSceneManager::OnClickButtonPause);
    hook(&Require<engine::Button>(canvas, "VehicleButtonArea/ButtonThrottle", "Button"), &RaceSceneManager::OnClickButtonThrottle);
    hook(&Require<engine::Button>(canvas, "VehicleButtonArea/ButtonShiftUp", "Button"), &RaceSceneManager::OnClickButtonShiftUp);
    hook(&Require<engine::Button>(canvas, "VehicleButtonArea/ButtonAttack", "Button"), &RaceSceneManager::OnClickButtonAttack);
}

// Returns false after it has already called LeaveForTop, so the caller must stop setting up. The
// player's car is set up as not automatic, the opponent's as automatic.
bool RaceSceneManager::CreatePlayer(StageInfo& stage, bool tutorial) {
    engine::World& world = GetWorld();
    VehicleInfo& playerInfo = tutorial ? records.playerVehicles->VehicleInfoList.at(CO::TUTORIAL_VEHICLE_INDEX)
                                       : records.playerVehicles->GetLastUseVehicleInfo();
    engine::GameObject* player = world.Instantiate(playerInfo.GetPathVehicleTemplate(), INITIAL_POS_PLAYER_VEHICLE);
    auto* playerController = player ? &player->AddComponent<PlayerVehicleController>() : nullptr;
    if (!playerController || !player->GetComponent<vp::VehicleController>()) {
        engine::Log::Error("RaceScene", "no player car template \"" + playerInfo.GetPathVehicleTemplate() + "\"");
        LeaveForTop();
        return false;
    }
    vp::Dashboard& dashboard = hud.Dashboard();
    dashboard.Bind(player->GetComponent<vp::VehicleController>());
    InitVehicleObject(playerInfo, *player, false);
    dashboard.SetMaxRPM(playerInfo.EngineMeterMaxRPM);
    playerController->SetRace(playerInfo, tutorial, stage.GetSkyBoxType() == SkyBoxType::RAIN);
    playerVehicleController = engine::Handle<PlayerVehicleController>(playerController);
    if (records.judgeLaunch) playerController->ExpectStandingStart();
    playerController->AssignShiftChangeTimingToMeter();
    playerController->SwitchHeadLight(stage.IsNeedHeadLight());
    engine::Handle<RaceSceneManager> self(this);
    // The car only reports the crossing; whether it counts is decided by
    // PlayerVehicleOverFinishLine from the current mode.
    playerController->playerVehicleOverFinishLine = [self] {
        if (self) self->PlayerVehicleOverFinishLine();
    };
    return true;
}

// Call it after CreatePlayer: the player's controller is given this car as its rival at the end,
// and that step is skipped if there is no player yet. A false return means the same as in
// CreatePlayer.
bool RaceSceneManager::CreateEnemy(StageInfo& stage) {
    VehicleInfo* enemyInfo = records.enemyVehicles->GetVehicleInfo(stage.VehicleID);
    engine::GameObject* enemy =
        enemyInfo ? GetWorld().Instantiate(enemyInfo->GetPathVehicleTemplate(), INITIAL_POS_ENEMY_VEHICLE) : nullptr;
    auto* enemyController = enemy ? &enemy->AddComponent<EnemyVehicleController>() : nullptr;
    if (!enemyController || !enemy->GetComponent<vp::VehicleController>()) {
        engine::Log::Error("RaceScene", "no opponent car \"" + stage.VehicleID + "\"");
        LeaveForTop();
        return false;
    }
    // At the difficulty's levels.
    enemyInfo->AdjustParameterLevel(stage.LastSelectDifficulty);
    // Comes after AdjustParameterLevel, so that the car is built from the levels of the chosen
    // difficulty and not from those the record held before.
    InitVehicleObject(*enemyInfo, *enemy, true);
    enemyController->SetRace(*enemyInfo);
    enemyController->SwitchHeadLight(stage.IsNeedHeadLight());
    engine::Handle<RaceSceneManager> self(this);
    enemyController->enemyVehicleOverFinishLine = [self] {
        if (self) self->EnemyVehicleOverFinishLine();
    };
    enemyVehicleController = engine::Handle<EnemyVehicleController>(enemyController);
    if (PlayerVehicleController* player = playerVehicleController.Get()) player->SetRival(enemy);
    return true;
}

void RaceSceneManager::InitVehicleObject(VehicleInfo& info, engine::GameObject& vehicleObject, bool isAutomatic) {
    auto* controller = vehicleObject.GetComponent<vp::VehicleController>();
    if (!controller || !controller->GetVehicle()) return;
    VehicleSetup::SetUp(info, *controller->GetVehicle(), isAutomatic);
}

// Race time is summed from the game clock's DeltaTime, so a pause, which sets the time scale to 0,
// adds nothing to either car. A car's time grows only while its mode is DURING: it starts at GO
// and stands still once the car has been set to AFTER.
void RaceSceneManager::Update() {
    if (!started) return;
    const float dt = GetWorld().GetClock().DeltaTime();
    PlayerVehicleController* player = playerVehicleController.Get();
    EnemyVehicleController* enemy = enemyVehicleController.Get();
    if (player && player->VehicleRunningMode() == VehicleRunningMode::DURING) {
        player->RaceTimeSec += dt;
        // Sampled after dt is added, as SampleTimeSlip takes the physics lag off the time already
        // counted for this frame.
        if (raceResult && !IsTutorialMode()) SampleTimeSlip(*player);
    }
    if (IsTutorialMode()) {
        TutorialProgressCheck();
    } else if (enemy && enemy->VehicleRunningMode() == VehicleRunningMode::DURING) {
        enemy->RaceTimeSec += dt;
    }
    if (!player) return;
    hud.ShowRaceTime(player->RaceTimeSec);
    hud.ShowGear(player->GearPos());
    hud.ShowShiftLight(player->IsNeedleInJudgedPerfectZone());
    hud.ShowLaunchBandTitle(player->IsShowingLaunchBand());
    // Takes the real clock, which runs on when the game's time is slowed or stopped.
    hud.ShowShiftDownCue(player->IsShiftDownCued(), GetWorld().GetClock().RealTime());
    float enemyZ = 0.0f;
    const bool withEnemy = enemy && !IsTutorialMode();
    if (withEnemy) enemyZ = enemy->GetTransform().Position().z;
    hud.ShowPositions(player->GetTransform().Position().z, withEnemy ? &enemyZ : nullptr);
}

// The single place where the mode changes. Entering the current mode again throws, as a second
// task for the same phase would run beside the first; RACE_PREPARE is exempt, so Start can enter
// it whatever raceMode holds. The mode is stored before the task starts, because RacingProcess
// loops on it.
void RaceSceneManager::RaceProcess(RaceMode mode) {
    if (mode != RaceMode::RACE_PREPARE && mode == raceMode) throw std::logic_error("Invalid RaceMode");
    raceMode = mode;
    switch (mode) {
    case RaceMode::RACE_PREPARE: StartTask(RacePrepareProcess(), "RacePrepareProcess"); break;
    case RaceMode::TUTORIAL_THROTTLE: StartTask(TutorialThrottleProcess(), "TutorialThrottleProcess"); break;
    case RaceMode::COUNT_DOWN: StartTask(CountDownProcess(), "CountDownProcess"); break;
    case RaceMode::RACING: StartTask(RacingProcess(), "RacingProcess"); break;
    case RaceMode::RACE_FINISH: StartTask(RaceFinishProcess(), "RaceFinishProcess"); break;
    case RaceMode::RACE_RESULT: StartTask(RaceResultProcess(), "RaceResultProcess"); break;
    }
}

// The first crossing moves the mode on to RACE_FINISH, so a repeated report is ignored and the
// result is filled only once.
void RaceSceneManager::PlayerVehicleOverFinishLine() {
    if (raceMode == RaceMode::RACING) RaceProcess(RaceMode::RACE_FINISH);
}

// Accepted in every mode. Before the player's finish, the change to AFTER is what makes FillResult
// count the race as lost; after it, the crossing still gives the slip a real time for the rival.
void RaceSceneManager::EnemyVehicleOverFinishLine() {
    if (EnemyVehicleController* enemy = enemyVehicleController.Get()) {
        enemy->ChangeVehicleRunningMode(VehicleRunningMode::AFTER);
        if (raceResult) raceResult->Slip.SetRivalTime(enemy->RaceTimeSec);
    }
}

// Pairs the car's position with the moment it belongs to. With 5.000 s on the race clock and a
// physics lag of 0.010 s, the sample is stored at 4.990 s. A car without physics is sampled at
// speed 0.
void RaceSceneManager::SampleTimeSlip(PlayerVehicleController& player) {
    const vp::VehicleController* physics = player.Physics();
    const float speed = physics && physics->GetVehicle() ? physics->GetVehicle()->SpeedMps() : 0.0f;
    // The car's position is the physics' last step, a little behind the frame's race time.
    const float lag = static_cast<float>(GetWorld().PhysicsLagSeconds());
    raceResult->Slip.Sample(player.RaceTimeSec - lag, player.GetTransform().Position().z - playerStartZ, speed);
}

void RaceSceneManager::FinishTimeSlip(PlayerVehicleController& player) {
    TimeSlip& slip = raceResult->Slip;
    const vp::VehicleController* physics = player.Physics();
    const float speed = physics && physics->GetVehicle() ? physics->GetVehicle()->SpeedMps() : 0.0f;
    // Crossed inside a physics step of this frame, whose race time the clock has not counted yet.
    const float lag = static_cast<float>(GetWorld().PhysicsLagSeconds());
    // This last sample gives the slip a point at the crossing itself. With 10.000 s counted, a
    // frame of 0.016 s and a lag of 0.004 s, it is stored at 10.012 s, whereas Finish below gets
    // the counted 10.000 s.
    slip.Sample(player.RaceTimeSec + GetWorld().GetClock().FrameDeltaTime() - lag,
                player.GetTransform().Position().z - playerStartZ, speed);
    slip.Launch = player.LaunchResult();
    slip.LaunchRPM = player.LaunchStartRPM();
    slip.UpShifts = player.UpShifts();
    slip.ZombiesShot = player.ZombiesShot();
    slip.ZombiesTouched = player.ZombiesTouched;
    slip.Finish(player.RaceTimeSec, finishLineZ - playerStartZ);
    // Negative when the car's origin is already past the line: with the line at 400 and the car at
    // 400.5 it is -0.5. EstimateRivalTime uses it to measure the rival to the same point.
    lineAheadOfCarM = finishLineZ - player.GetTransform().Position().z;
}

void RaceSceneManager::EstimateRivalTime() {
    // A rival still on its way as the slip is shown: its time from what it has left at the speed
    // it has now, measured to the point where the player's car met the line.
    const EnemyVehicleController* enemy = enemyVehicleController.Get();
    // A rival that has crossed already has its real time from EnemyVehicleOverFinishLine, and an
    // estimate must not replace it.
    if (!enemy || enemy->VehicleRunningMode() != VehicleRunningMode::DURING || !raceResult) return;
    const vp::VehicleController* physics = enemy->Physics();
    const float speed = physics && physics->GetVehicle() ? physics->GetVehicle()->SpeedMps() : 0.0f;
    // With the line at 400, an offset of -0.5 and the rival at 380, 400 + 0.5 - 380 leaves 20.5 m.
    const float remaining = finishLineZ - lineAheadOfCarM - enemy->GetTransform().Position().z;
    raceResult->Slip.EstimateRivalTime(enemy->RaceTimeSec, remaining, speed);
}

// The task itself ends at once; the race moves on from the callback of the camera move, so the
// next mode depends on that move finishing.
engine::Task RaceSceneManager::RacePrepareProcess() {
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlayBGM(BGMType::Race);
    engine::Handle<RaceSceneManager> self(this);
    MarroEffect::CameraInitialMoveProcess(
        raceCamera->GetTransform(), RACE_CAMERA_START_POS, RACE_CAMERA_FINISH_POS, RACE_CAMERA_INITIAL_SEC,
        [self] {
            if (self) self->RaceProcess(self->IsTutorialMode() ? RaceMode::TUTORIAL_THROTTLE : RaceMode::COUNT_DOWN);
        },
        RACE_CAMERA_INITIAL_AFTER_WAIT_SEC);
    co_return;
}

engine::Task RaceSceneManager::TutorialThrottleProcess() {
    tutorialDirector.ShowThrottlePrompt();
    co_return;  // the progress check moves on after the fourth press of the throttle
}

// Each of the three digits holds the race back for COUNT_DOWN_STEP_SEC. GO has no wait after it,
// so the cars are released as its picture and sound begin.
engine::Task RaceSceneManager::CountDownProcess() {
    for (const char* picture : {FILE_PATH_COUNT_DOWN_3, FILE_PATH_COUNT_DOWN_2, FILE_PATH_COUNT_DOWN_1}) {
        hud.ShowCountDown(picture, COUNT_DOWN_HOLD_SEC);
        if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::CountDown_1);
        co_await engine::WaitSeconds(COUNT_DOWN_STEP_SEC);
    }
    hud.ShowCountDown(FILE_PATH_COUNT_DOWN_0, COUNT_DOWN_GO_HOLD_SEC);
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::CountDown_2);
    RaceProcess(RaceMode::RACING);
}

engine::Task RaceSceneManager::RacingProcess() {
    if (PlayerVehicleController* player = playerVehicleController.Get()) {
        player->ChangeVehicleRunningMode(VehicleRunningMode::DURING);
        // Read after the change to DURING, since the start is judged at GO. An empty result shows
        // nothing.
        if (const std::optional<LaunchTiming> launch = player->LaunchResult()) hud.ShowLaunchResult(*launch);
    }
    if (!IsTutorialMode())
        if (EnemyVehicleController* enemy = enemyVehicleController.Get())
            enemy->ChangeVehicleRunningMode(VehicleRunningMode::DURING);
    while (raceMode == RaceMode::RACING) co_await engine::WaitSeconds(1.0f);
}

// Needs the player's car and an emplaced raceResult, as it dereferences both unchecked. It must
// run before ReflectRaceResult, while the progress still holds the old best time.
void RaceSceneManager::FillResult() {
    PlayerVehicleController* player = playerVehicleController.Get();
    EnemyVehicleController* enemy = enemyVehicleController.Get();
    StageProgress& progress = SelectedStage().GetSelectStageProgress();
    RaceResult& result = *raceResult;
    result.GoalTime = player->RaceTimeSec;
    // Strictly faster only: against a best of 12.50 s, a goal time of 12.49 s is a new record and
    // another 12.50 s is not.
    result.IsGoalTimeNewRecord = progress.BestGoalTime > result.GoalTime;
    result.IsDonePerfectShift = player->IsPerfectShift;
    // The player wins exactly when the opponent has not crossed the line yet.
    result.IsDoneStageClear = enemy && enemy->VehicleRunningMode() == VehicleRunningMode::DURING;
    result.IsDoneDefeatZombie = player->IsDefeatAllZombie;
    FinishTimeSlip(*player);
}

// The result is filled first, then given to the recording and to the stage's progress, which both
// read it. A failed save is logged and the player still gets to see the result.
engine::Task RaceSceneManager::RaceFinishProcess() {
    if (PlayerVehicleController* player = playerVehicleController.Get())
        player->ChangeVehicleRunningMode(VehicleRunningMode::AFTER);
    // The tutorial ends here, with no result filled or saved.
    if (IsTutorialMode()) {
        co_await engine::WaitSeconds(PLAYER_VEHICLE_FINISH_AFTER_WAIT_SEC);
        LeaveForTop();
        co_return;
    }
    FillResult();
    if (RunRecording* recording = run.Get()) recording->FinishRace(*raceResult, *playerVehicleController);
    StageProgress& progress = SelectedStage().GetSelectStageProgress();
    progress.ReflectRaceResult(*raceResult);
    if (!progress.SaveStageProgress())
        engine::Log::Error("RaceScene", "the race's result could not be saved");
    resultRecorded = true;
    // The opponent keeps driving and its time keeps counting during this wait, so it may still
    // cross the line before the result is shown.
    co_await engine::WaitSeconds(PLAYER_VEHICLE_FINISH_AFTER_WAIT_SEC);
    RaceProcess(RaceMode::RACE_RESULT);
}

engine::Task RaceSceneManager::RaceResultProcess() {
    AudioManager* audio = AudioManager::In(GetWorld());
    if (audio) audio->FadeBGM(AudioManager::FadeType::FadeOut, AudioManager::BGM_FADE_TIME_SHORT_SEC, BGMType::None);
    const bool won = raceResult->IsDoneStageClear;
    // The value PlaySound returns is used as the delay before the top scene's music fades in;
    // without an audio manager the delay is 0.
    const float soundSec = audio ? audio->PlaySound(won ? SoundType::RaceWin : SoundType::RaceLose) : 0.0f;
    StartTask(MarroUtil::DelayMethod(soundSec, [&world = GetWorld()] {
        if (AudioManager* a = AudioManager::In(world))
            a->FadeBGM(AudioManager::FadeType::FadeIN, AudioManager::BGM_FADE_TIME_SEC, BGMType::Top);
    }));
    engine::Handle<RaceSceneManager> self(this);
    // Runs when the result logo calls it, not when this task starts, so the rival's time is
    // estimated from where it is as the dialog opens. With no opener set, the race goes straight
    // back to the top scene.
    auto openDialog = [self] {
        if (!self) return;
        self->EstimateRivalTime();
        if (self->openResultDialog) self->openResultDialog(*self->raceResult, self->SelectedStage());
        else self->LeaveForTop();
    };
    hud.ShowResultLogo(won, openDialog);
    co_return;
}

// Called by Update each frame of a tutorial. RaceProcess changes the mode at once, so a finished
// throttle prompt starts the count-down only once.
void RaceSceneManager::TutorialProgressCheck() {
    PlayerVehicleController* player = playerVehicleController.Get();
    if (!player) return;
    if (raceMode == RaceMode::TUTORIAL_THROTTLE) {
        if (tutorialDirector.ThrottlePromptDone(*player)) RaceProcess(RaceMode::COUNT_DOWN);
    } else if (raceMode == RaceMode::RACING) {
        tutorialDirector.CheckRacing(*player, GetWorld().GetClock());
    }
}

bool RaceSceneManager::CanPause() const {
    // From the fly-in to the finish line; after it the result is on its way.
    return started && raceMode != RaceMode::RACE_FINISH && raceMode != RaceMode::RACE_RESULT;
}

// A pause is also taken while the resume count runs, and opens the dialog again; only a dialog
// that is already open refuses it.
void RaceSceneManager::OnClickButtonPause() {
    if (!CanPause() || (pause.IsPaused() && !pause.IsCountingIn())) return;
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::Select);
    if (RunRecording* recording = run.Get()) recording->Report(runfile::EventKind::PAUSE);
    pause.Open(GetWorld().GetClock());
}

// The same conditions as for the pause button, but without the click sound.
void RaceSceneManager::OnApplicationFocusLost() {
    // A player who switches away finds the race waiting for them.
    if (!CanPause() || (pause.IsPaused() && !pause.IsCountingIn())) return;
    if (RunRecording* recording = run.Get()) recording->Report(runfile::EventKind::PAUSE);
    pause.Open(GetWorld().GetClock());
}

// Refused during the count, so a second press cannot start a second count beside the first.
void RaceSceneManager::OnClickButtonResume() {
    if (!pause.IsPaused() || pause.IsCountingIn()) return;
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::Select);
    if (RunRecording* recording = run.Get()) recording->Report(runfile::EventKind::RESUME);
    StartTask(pause.ResumeProcess(GetWorld().GetClock()), "ResumeProcess");
}

// Both callbacks are tested before the gasoline is taken, so the player never pays for a restart
// that cannot happen. Spending is the last condition: once it succeeds, nothing below turns back.
void RaceSceneManager::OnClickButtonRestart() {
    if (!pause.IsPaused() || pause.IsCountingIn() || IsTutorialMode()) return;
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::Select);
    // The same race again for a new race's gasoline; a short tank keeps the dialog open.
    if (!records.spendRaceGasoline || !records.restartRace) return;
    if (!records.spendRaceGasoline(SelectedStage().NeedStaminaCount)) return;
    pause.Close(GetWorld().GetClock());
    // Close may bring back the scale from before the pause; the new race has to start at normal
    // speed.
    GetWorld().GetClock().SetTimeScale(1.0f);
    records.restartRace();  // the abandoned race records nothing
}

// Also open to the tutorial, where the pause may have kept a slowed or stopped time scale;
// LeaveForTop sets it back to 1 after Close.
void RaceSceneManager::OnClickButtonLeave() {
    if (!pause.IsPaused() || pause.IsCountingIn()) return;
    if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::Select);
    pause.Close(GetWorld().GetClock());
    LeaveForTop();  // the race is abandoned: nothing is recorded
}

void RaceSceneManager::OnClickButtonThrottle() { tutorialDirector.OnThrottlePressed(); }

void RaceSceneManager::OnClickButtonShiftUp() { tutorialDirector.OnShiftUpPressed(GetWorld().GetClock()); }

void RaceSceneManager::OnClickButtonAttack() { tutorialDirector.OnAttackPressed(GetWorld().GetClock()); }

// The way out for failed set-up, the end of the tutorial and Leave alike. The time scale is reset
// first so that a stopped clock is not carried out of the race. It does not stop the caller, which
// has to return by itself.
void RaceSceneManager::LeaveForTop() {
    GetWorld().GetClock().SetTimeScale(1.0f);
    if (records.changeSceneToTop) records.changeSceneToTop(true);
}
