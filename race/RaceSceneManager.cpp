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
#include "race/SceneLookup.h"
#include "race/StageBuilder.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehiclephysics/dashboard/Dashboard.h"
#include "vehicles/VehicleInfo.h"
#include "vehicles/VehicleInfoListManager.h"
#include "vehicles/VehicleSetup.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::string ReplaceAll(std::string text, std::string_view key, std::string_view value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

bool RaceSceneManager::IsTutorialMode() const { return records.tutorial && records.tutorial->IsTutorialMode; }

StageInfo& RaceSceneManager::SelectedStage() { return records.stages->GetLastSelectStageInfo(); }

void RaceSceneManager::SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void RaceSceneManager::Start() {
    if (!records.Complete()) {
        engine::Log::Error("RaceScene", "the game's records are not set up: back to the top scene");
        LeaveForTop();
        return;
    }
    engine::World& world = GetWorld();
    auto find = [&](std::string_view name) { return FindAnywhere(world, name); };
    auto text = [&](std::string_view name) {
        engine::GameObject* o = find(name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    auto slider = [&](std::string_view name) {
        engine::GameObject* o = find(name);
        return o ? o->GetComponent<engine::Slider>() : nullptr;
    };
    raceCamera = find("RaceCamera");
    canvasRace = find("CanvasRace");
    buttonPause = find("ButtonPause");
    buttonDebug = find("ButtonDebug");
    buttonThrottle = find("ButtonThrottle");
    buttonShiftUp = find("ButtonShiftUp");
    buttonShiftDown = find("ButtonShiftDown");
    buttonAttack = find("ButtonAttack");
    textBestRecord = text("TextBestRecord");
    textRaceTime = text("TextRaceTime");
    imageCountDown = find("ImageCountDown");
    imageResultLogo = find("ImageResultLogo");
    imageRecordArea = find("ImageRecordArea");
    sliderPlayerPosition = slider("SliderPlayerPosition");
    sliderEnemyPosition = slider("SliderEnemyPosition");
    imageTutorialFrame = find("ImageTutorialFrame");
    textTutorial = text("TextTutorial");
    imageCursorShiftUp = find("ImageCursorShiftUp");
    imageCursorShiftZone = find("ImageCursorShiftZone");
    imageCursorAttack = find("ImageCursorAttack");
    imageCursorThrottle = find("ImageCursorThrottle");
    if (engine::GameObject* o = find("Dashboard")) dashboard = o->GetComponent<vp::Dashboard>();
    const bool tutorial = IsTutorialMode();

    // The stage goes in first, so every car's target list sees its whole zombie layout.
    StageBuilder* stageBuilder = world.FindObjectOfType<StageBuilder>();
    if (stageBuilder) stageBuilder->BuildSelectedStage(*records.stages, tutorial);

    // 1. The debug button belongs to development builds only.
    if (buttonDebug) buttonDebug->SetActive(buttonDebug->ActiveSelf() && engine::Application::IsDevelopmentBuild());

    // 3.-4. The result record and the record area.
    StageInfo& stage = SelectedStage();
    StageProgress& progress = stage.GetSelectStageProgress();
    raceResult.emplace(progress.TargetGoalTime);
    if (textBestRecord)
        textBestRecord->text = ReplaceAll(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_BEST_RECORD),
                                          CO::MSG_REPLACE_KEY_NUMBER,
                                          MarroUtil::ConvertSecToRaceTimeFormat(progress.BestGoalTime));
    for (engine::GameObject* hidden : {imageCountDown, imageResultLogo, imageTutorialFrame, imageCursorShiftUp,
                                       imageCursorShiftZone, imageCursorAttack, imageCursorThrottle})
        SetShown(hidden, false);
    if (tutorial) SetShown(imageRecordArea, false);

    // 5. Buttons.
    engine::Handle<RaceSceneManager> self(this);
    auto hook = [&](engine::GameObject* object, void (RaceSceneManager::*handler)()) {
        if (!object) return;
        if (auto* button = object->GetComponent<engine::Button>())
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    hook(buttonPause, &RaceSceneManager::OnClickButtonPause);
    hook(buttonThrottle, &RaceSceneManager::OnClickButtonThrottle);
    hook(buttonShiftUp, &RaceSceneManager::OnClickButtonShiftUp);
    hook(buttonAttack, &RaceSceneManager::OnClickButtonAttack);

    // 6. The tutorial's cursors bounce.
    if (tutorial)
        for (engine::GameObject* cursor : {imageCursorShiftUp, imageCursorShiftZone, imageCursorAttack, imageCursorThrottle})
            if (cursor) MarroEffect::BoundLoop(*cursor, MarroEffect::OBJECT_BOUND_HEIGHT, MarroEffect::OBJECT_BOUND_SEC);

    // 8.-9. The player's car.
    VehicleInfo& playerInfo = tutorial ? records.playerVehicles->VehicleInfoList.at(CO::TUTORIAL_VEHICLE_INDEX)
                                       : records.playerVehicles->GetLastUseVehicleInfo();
    engine::GameObject* player = world.Instantiate(playerInfo.GetPathVehicleTemplate(), INITIAL_POS_PLAYER_VEHICLE);
    auto* playerController = player ? &player->AddComponent<PlayerVehicleController>() : nullptr;
    if (!playerController || !player->GetComponent<vp::VehicleController>()) {
        engine::Log::Error("RaceScene", "no player car template \"" + playerInfo.GetPathVehicleTemplate() + "\"");
        LeaveForTop();
        return;
    }
    if (dashboard) dashboard->Bind(player->GetComponent<vp::VehicleController>());
    InitVehicleObject(playerInfo, *player, false);
    if (dashboard) dashboard->SetMaxRPM(playerInfo.EngineMeterMaxRPM);
    playerController->SetRace(playerInfo, tutorial, stage.GetSkyBoxType() == SkyBoxType::RAIN);
    playerVehicleController = engine::Handle<PlayerVehicleController>(playerController);
    playerController->AssignShiftChangeTimingToMeter();
    playerController->SwitchHeadLight(stage.IsNeedHeadLight());
    playerController->playerVehicleOverFinishLine = [self] {
        if (self) self->PlayerVehicleOverFinishLine();
    };

    // 10. The opponent, at the difficulty's levels.
    if (!tutorial) {
        VehicleInfo* enemyInfo = records.enemyVehicles->GetVehicleInfo(stage.VehicleID);
        engine::GameObject* enemy =
            enemyInfo ? world.Instantiate(enemyInfo->GetPathVehicleTemplate(), INITIAL_POS_ENEMY_VEHICLE) : nullptr;
        auto* enemyController = enemy ? &enemy->AddComponent<EnemyVehicleController>() : nullptr;
        if (!enemyController || !enemy->GetComponent<vp::VehicleController>()) {
            engine::Log::Error("RaceScene", "no opponent car \"" + stage.VehicleID + "\"");
            LeaveForTop();
            return;
        }
        enemyInfo->AdjustParameterLevel(stage.LastSelectDifficulty);
        InitVehicleObject(*enemyInfo, *enemy, true);
        enemyController->SetRace(*enemyInfo);
        enemyController->SwitchHeadLight(stage.IsNeedHeadLight());
        enemyController->enemyVehicleOverFinishLine = [self] {
            if (self) self->EnemyVehicleOverFinishLine();
        };
        enemyVehicleController = engine::Handle<EnemyVehicleController>(enemyController);
    }

    // 11. The position meter runs from the start line to the finish line.
    engine::GameObject* finishLine = stageBuilder ? stageBuilder->FinishLine() : world.FindWithTag("FinishLine");
    finishLineZ = finishLine ? finishLine->GetTransform().Position().z : 0.0f;
    auto setupSlider = [&](engine::Slider* s, engine::Component* car) {
        if (!s || !car) return;
        s->minValue = car->GetTransform().Position().z;
        s->maxValue = finishLineZ;
        s->SetValueWithoutNotify(s->minValue);
    };
    setupSlider(sliderPlayerPosition, playerController);
    setupSlider(sliderEnemyPosition, enemyVehicleController.Get());

    started = true;
    RaceProcess(RaceMode::RACE_PREPARE);
}

void RaceSceneManager::InitVehicleObject(VehicleInfo& info, engine::GameObject& vehicleObject, bool isAutomatic) {
    auto* controller = vehicleObject.GetComponent<vp::VehicleController>();
    if (!controller || !controller->GetVehicle()) return;
    VehicleSetup::SetUp(info, *controller->GetVehicle(), isAutomatic);
}

void RaceSceneManager::Update() {
    if (!started) return;
    const float dt = GetWorld().GetClock().DeltaTime();
    PlayerVehicleController* player = playerVehicleController.Get();
    EnemyVehicleController* enemy = enemyVehicleController.Get();
    if (player && player->VehicleRunningMode() == VehicleRunningMode::DURING) player->RaceTimeSec += dt;
    if (IsTutorialMode()) {
        TutorialProgressCheck();
    } else if (enemy && enemy->VehicleRunningMode() == VehicleRunningMode::DURING) {
        enemy->RaceTimeSec += dt;
    }
    if (textRaceTime && player) textRaceTime->text = MarroUtil::ConvertSecToRaceTimeFormat(player->RaceTimeSec);
    if (sliderPlayerPosition && player) sliderPlayerPosition->SetValueWithoutNotify(player->GetTransform().Position().z);
    if (sliderEnemyPosition && enemy && !IsTutorialMode())
        sliderEnemyPosition->SetValueWithoutNotify(enemy->GetTransform().Position().z);
}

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

void RaceSceneManager::PlayerVehicleOverFinishLine() {
    if (raceMode == RaceMode::RACING) RaceProcess(RaceMode::RACE_FINISH);
}

void RaceSceneManager::EnemyVehicleOverFinishLine() {
    if (EnemyVehicleController* enemy = enemyVehicleController.Get())
        enemy->ChangeVehicleRunningMode(VehicleRunningMode::AFTER);
}

engine::Task RaceSceneManager::RacePrepareProcess() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(BGMType::Race);
    if (!raceCamera) co_return;
    engine::Handle<RaceSceneManager> self(this);
    MarroEffect::CameraInitialMoveProcess(
        raceCamera->GetTransform(), RACE_CAMERA_START_POS, RACE_CAMERA_FINISH_POS, RACE_CAMERA_INITIAL_SEC,
        [self] {
            if (self) self->RaceProcess(self->IsTutorialMode() ? RaceMode::TUTORIAL_THROTTLE : RaceMode::COUNT_DOWN);
        },
        RACE_CAMERA_INITIAL_AFTER_WAIT_SEC);
}

void RaceSceneManager::ShowTutorialText(int step) {
    if (textTutorial) {
        const TextManager::KEY key = step == 1   ? TextManager::KEY::CAPTION_TUTORIAL_STEP_1
                                     : step == 2 ? TextManager::KEY::CAPTION_TUTORIAL_STEP_2
                                                 : TextManager::KEY::CAPTION_TUTORIAL_STEP_3;
        textTutorial->text = TextManager::Get(key);
    }
    if (imageTutorialFrame) MarroEffect::ScaleUp(*imageTutorialFrame, TUTORIAL_FRAME_SCALE_UP_SEC, nullptr);
}

engine::Task RaceSceneManager::TutorialThrottleProcess() {
    ShowTutorialText(1);
    SetShown(imageCursorThrottle, true);
    SetShown(imageCursorShiftZone, true);
    co_return;  // the progress check moves on after the fourth press of the throttle
}

void RaceSceneManager::ShowCountDown(const char* picture, float holdSec) {
    if (!imageCountDown) return;
    if (auto* image = imageCountDown->GetComponent<engine::Image>()) image->SetSprite(picture);
    MarroEffect::ScaleUpFadeOut(*imageCountDown, COUNT_DOWN_SCALE_UP_SEC, holdSec, COUNT_DOWN_FADE_OUT_SEC);
}

engine::Task RaceSceneManager::CountDownProcess() {
    for (const char* picture : {FILE_PATH_COUNT_DOWN_3, FILE_PATH_COUNT_DOWN_2, FILE_PATH_COUNT_DOWN_1}) {
        ShowCountDown(picture, COUNT_DOWN_HOLD_SEC);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::CountDown_1);
        co_await engine::WaitSeconds(COUNT_DOWN_STEP_SEC);
    }
    ShowCountDown(FILE_PATH_COUNT_DOWN_0, COUNT_DOWN_GO_HOLD_SEC);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::CountDown_2);
    RaceProcess(RaceMode::RACING);
}

engine::Task RaceSceneManager::RacingProcess() {
    if (PlayerVehicleController* player = playerVehicleController.Get())
        player->ChangeVehicleRunningMode(VehicleRunningMode::DURING);
    if (IsTutorialMode()) {
        ShowTutorialText(2);
        SetShown(imageCursorShiftUp, true);
    } else if (EnemyVehicleController* enemy = enemyVehicleController.Get()) {
        enemy->ChangeVehicleRunningMode(VehicleRunningMode::DURING);
    }
    while (raceMode == RaceMode::RACING) co_await engine::WaitSeconds(1.0f);
}

void RaceSceneManager::FillResult() {
    PlayerVehicleController* player = playerVehicleController.Get();
    EnemyVehicleController* enemy = enemyVehicleController.Get();
    StageProgress& progress = SelectedStage().GetSelectStageProgress();
    RaceResult& result = *raceResult;
    result.GoalTime = player->RaceTimeSec;
    result.IsGoalTimeNewRecord = progress.BestGoalTime > result.GoalTime;
    result.IsDonePerfectShift = player->IsPerfectShift;
    // The player wins exactly when the opponent has not crossed the line yet.
    result.IsDoneStageClear = enemy && enemy->VehicleRunningMode() == VehicleRunningMode::DURING;
    result.IsDoneDefeatZombie = player->IsDefeatAllZombie;
}

engine::Task RaceSceneManager::RaceFinishProcess() {
    if (PlayerVehicleController* player = playerVehicleController.Get())
        player->ChangeVehicleRunningMode(VehicleRunningMode::AFTER);
    if (IsTutorialMode()) {
        co_await engine::WaitSeconds(PLAYER_VEHICLE_FINISH_AFTER_WAIT_SEC);
        LeaveForTop();
        co_return;
    }
    FillResult();
    StageProgress& progress = SelectedStage().GetSelectStageProgress();
    progress.ReflectRaceResult(*raceResult);
    if (!progress.SaveStageProgress())
        engine::Log::Error("RaceScene", "the race's result could not be saved");
    resultRecorded = true;
    co_await engine::WaitSeconds(PLAYER_VEHICLE_FINISH_AFTER_WAIT_SEC);
    RaceProcess(RaceMode::RACE_RESULT);
}

engine::Task RaceSceneManager::RaceResultProcess() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->FadeBGM(AudioManager::FadeType::FadeOut, AudioManager::BGM_FADE_TIME_SHORT_SEC, BGMType::None);
    const bool won = raceResult->IsDoneStageClear;
    if (imageResultLogo) {
        if (auto* image = imageResultLogo->GetComponent<engine::Image>()) {
            std::string path(CO::DIR_PATH_UI_CHAR_IMAGE);
            path += TextManager::GetFileNamePrifix();
            path += won ? CO::BASE_FILE_NAME_YOU_WIN : CO::BASE_FILE_NAME_YOU_LOSE;
            image->SetSprite(path);
        }
    }
    const float soundSec = audio ? audio->PlaySound(won ? SoundType::RaceWin : SoundType::RaceLose) : 0.0f;
    StartTask(MarroUtil::DelayMethod(soundSec, [] {
        if (AudioManager* a = AudioManager::Instance())
            a->FadeBGM(AudioManager::FadeType::FadeIN, AudioManager::BGM_FADE_TIME_SEC, BGMType::Top);
    }));
    engine::Handle<RaceSceneManager> self(this);
    auto openDialog = [self] {
        if (!self) return;
        if (self->openResultDialog) self->openResultDialog(*self->raceResult, self->SelectedStage());
        else self->LeaveForTop();
    };
    if (imageResultLogo)
        MarroEffect::ScaleDownFadeInOut(*imageResultLogo, RACE_RESULT_LOGO_FADE_SEC, RACE_RESULT_LOGO_DISPLAY_SEC,
                                        openDialog, RACE_RESULT_LOGO_HIDDEN_WAIT_SEC);
    else
        openDialog();
    co_return;
}

void RaceSceneManager::TutorialProgressCheck() {
    TutorialManager& tutorial = *records.tutorial;
    PlayerVehicleController* player = playerVehicleController.Get();
    if (!player) return;
    engine::Clock& clock = GetWorld().GetClock();
    if (raceMode == RaceMode::TUTORIAL_THROTTLE) {
        if (tutorial.ThrottleTapCount > CO::TUTORIAL_THROTTLE_TAP_NEED_COUNT - 1) {
            float min = 0.0f, max = 0.0f;
            player->GetPerfectShiftZoneRPM(1, min, max);
            tutorial.PerfectZoneMin = min * TUTORIAL_PERFECT_ZONE_RAISE;
            tutorial.PerfectZoneMax = max * TUTORIAL_PERFECT_ZONE_RAISE;
            tutorial.TutorialStep = TutorialStep::SHIFT_UP;
            // The throttle button goes with the count-down; its cursor goes with it.
            SetShown(imageCursorThrottle, false);
            RaceProcess(RaceMode::COUNT_DOWN);
        }
        return;
    }
    if (raceMode != RaceMode::RACING) return;
    const float z = player->GetTransform().Position().z;
    if (tutorial.TutorialStep == TutorialStep::SHIFT_UP && z > TUTORIAL_SHIFT_PROMPT_MIN_Z &&
        player->EngineRPM() >= tutorial.PerfectZoneMin) {
        tutorial.TutorialStep = TutorialStep::ATTACK;
        for (engine::GameObject* object : {buttonShiftUp, buttonShiftDown}) {
            if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
                button->SetEnabled(true);
                button->interactable = true;
            }
        }
        clock.SetTimeScale(0.0f);  // the shift-up button lets the race go on
    } else if (tutorial.TutorialStep == TutorialStep::ATTACK && z > CO::TUTORIAL_ZOMBIE_ATTACK_POS_Z) {
        tutorial.TutorialStep = TutorialStep::FINISH;
        ShowTutorialText(3);
        SetShown(imageCursorShiftUp, false);
        SetShown(imageCursorShiftZone, false);
        SetShown(imageCursorAttack, true);
        if (auto* button = buttonAttack ? buttonAttack->GetComponent<engine::Button>() : nullptr) {
            button->SetEnabled(true);
            button->interactable = true;
        }
        clock.SetTimeScale(0.0f);  // the attack button lets the race go on
    }
}

void RaceSceneManager::OnClickButtonPause() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Select);
    if (buttonPause) MarroEffect::ClickButton(*buttonPause, nullptr, PAUSE_CLICK_WAIT_SEC);
    LeaveForTop();  // the race is abandoned: nothing is recorded
}

void RaceSceneManager::OnClickButtonThrottle() {
    if (IsTutorialMode()) records.tutorial->IncThrottleTapCount();
}

void RaceSceneManager::OnClickButtonShiftUp() {
    if (IsTutorialMode()) GetWorld().GetClock().SetTimeScale(1.0f);
}

void RaceSceneManager::OnClickButtonAttack() {
    if (!IsTutorialMode()) return;
    GetWorld().GetClock().SetTimeScale(1.0f);
    if (imageTutorialFrame && imageTutorialFrame->ActiveSelf())
        MarroEffect::ScaleDown(*imageTutorialFrame, TUTORIAL_FRAME_SCALE_DOWN_SEC, nullptr);
}

void RaceSceneManager::LeaveForTop() {
    GetWorld().GetClock().SetTimeScale(1.0f);
    if (records.changeSceneToTop) records.changeSceneToTop(true);
}
