#pragma once
// RaceSceneManager: runs the race scene. At its start it reads the selected stage and
// difficulty, creates the player's car (the tutorial car in the tutorial) and the opponent
// from their templates, sets up their physics from the catalogue values, binds the race
// canvas to the player's car and enters RACE_PREPARE. It then drives the race through its
// states: the camera's fly-in, the count-down, racing (the race time, the position meter),
// the finish (the result merged into the stage progress and saved), the win or lose logo
// and the result dialog, which goes back to the top scene. The guided tutorial race runs
// here too, with its three prompts and pauses. Lives on the scene object
// "RaceSceneManager" for the life of the scene; its records come from SetRecords before
// its start.
//
// It coordinates: the cars are set up by VehicleSetup (InitVehicleObject) and drive
// themselves (PlayerVehicleController, EnemyVehicleController); the race canvas's read-outs
// are RaceHud's (record area, position bars, count-down, logo, safe-area fitting); the
// tutorial's prompts and holds are TutorialDirector's. What it needs is resolved by path
// when it starts, and a missing piece of the scene is an error naming it.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "progression/RaceResult.h"
#include "race/RaceHud.h"
#include "race/RaceMode.h"
#include "race/RacePause.h"
#include "race/RaceRecords.h"
#include "race/TutorialDirector.h"

#include <functional>
#include <optional>

namespace engine {
class GameObject;
}
class EnemyVehicleController;
class PlayerVehicleController;
class RunRecording;
class StageInfo;
class VehicleInfo;

class RaceSceneManager : public engine::Component {
public:
    static constexpr engine::Vector3 INITIAL_POS_PLAYER_VEHICLE{14.0f, 0.5f, 0.0f};
    static constexpr engine::Vector3 INITIAL_POS_ENEMY_VEHICLE{21.2f, 0.5f, 0.0f};
    static constexpr engine::Vector3 RACE_CAMERA_START_POS{14.0f, 10.0f, 500.0f};
    static constexpr engine::Vector3 RACE_CAMERA_FINISH_POS{14.0f, 15.0f, -22.0f};
    static constexpr float RACE_CAMERA_INITIAL_SEC = 5.0f;
    static constexpr float RACE_CAMERA_INITIAL_AFTER_WAIT_SEC = 2.0f;
    static constexpr float PLAYER_VEHICLE_FINISH_AFTER_WAIT_SEC = 5.0f;
    static constexpr float RACE_RESULT_LOGO_FADE_SEC = RaceHud::RACE_RESULT_LOGO_FADE_SEC;
    static constexpr float RACE_RESULT_LOGO_DISPLAY_SEC = RaceHud::RACE_RESULT_LOGO_DISPLAY_SEC;
    static constexpr float RACE_RESULT_LOGO_HIDDEN_WAIT_SEC = RaceHud::RACE_RESULT_LOGO_HIDDEN_WAIT_SEC;
    static constexpr float COUNT_DOWN_HOLD_SEC = 0.2f;
    static constexpr float COUNT_DOWN_GO_HOLD_SEC = 1.2f;
    static constexpr float COUNT_DOWN_STEP_SEC = 1.0f;
    static constexpr const char* FILE_PATH_COUNT_DOWN_3 = "Images/UI/Char/count_3";
    static constexpr const char* FILE_PATH_COUNT_DOWN_2 = "Images/UI/Char/count_2";
    static constexpr const char* FILE_PATH_COUNT_DOWN_1 = "Images/UI/Char/count_1";
    static constexpr const char* FILE_PATH_COUNT_DOWN_0 = "Images/UI/Char/count_0";

    void SetRecords(RaceRecords value) { records = std::move(value); }
    // The result dialog's opening, when the game has one: the race hands it the result,
    // the stage and its progress; its close goes back to the top scene.
    using ResultDialogOpener = std::function<void(const RaceResult&, StageInfo&)>;
    void SetResultDialogOpener(ResultDialogOpener opener) { openResultDialog = std::move(opener); }

    RaceMode Mode() const { return raceMode; }
    // Enters a mode and starts its task; entering the current mode again (other than
    // RACE_PREPARE) throws std::logic_error("Invalid RaceMode").
    void RaceProcess(RaceMode mode);
    void PlayerVehicleOverFinishLine();
    void EnemyVehicleOverFinishLine();
    // Sets up a physics vehicle from a catalogue row (VehicleSetup): power, RPM range, turbo,
    // clutch, gears, tire grip and the gearbox type; reports the engine's RPMs to the row.
    static void InitVehicleObject(VehicleInfo& vehicleInfo, engine::GameObject& vehicleObject, bool isAutomatic);

    bool IsTutorialMode() const;
    PlayerVehicleController* Player() const { return playerVehicleController.Get(); }
    EnemyVehicleController* Enemy() const { return enemyVehicleController.Get(); }
    const std::optional<RaceResult>& Result() const { return raceResult; }
    // True once the result has been merged into the stage progress and saved.
    bool ResultRecorded() const { return resultRecorded; }
    float FinishLineZ() const { return finishLineZ; }

    // The pause button, Escape and a controller's Start: the race stops and the pause dialog
    // opens (RacePause), from the fly-in to the finish line.
    void OnClickButtonPause();
    void OnClickButtonResume();
    void OnClickButtonRestart();
    void OnClickButtonLeave();
    bool IsPaused() const { return pause.IsPaused(); }
    void OnClickButtonThrottle();
    void OnClickButtonShiftUp();
    void OnClickButtonAttack();

    void Start() override;
    void Update() override;
    void OnApplicationFocusLost() override;

private:
    engine::Task RacePrepareProcess();
    engine::Task TutorialThrottleProcess();
    engine::Task CountDownProcess();
    engine::Task RacingProcess();
    engine::Task RaceFinishProcess();
    engine::Task RaceResultProcess();
    void TutorialProgressCheck();
    void FillResult();
    // The time slip: a sample every racing frame, the figures at the finish line, and the
    // rival's time estimated when it is still racing as the dialog opens.
    void SampleTimeSlip(PlayerVehicleController& player);
    void FinishTimeSlip(PlayerVehicleController& player);
    void EstimateRivalTime();
    void WireButtons();
    // The race's run (RunRecording) begins: recorded, or played from a run file.
    void BeginRun(bool tutorial);
    // The ghost beside the player (RaceGhost): the records' run file, else the best run.
    void StartGhost(StageInfo& stage);
    bool CanPause() const;
    // The player's car from its template, set up and bound to the dashboard; false when the
    // template is missing.
    bool CreatePlayer(StageInfo& stage, bool tutorial);
    bool CreateEnemy(StageInfo& stage);
    void LeaveForTop();
    StageInfo& SelectedStage();

    RaceRecords records;
    ResultDialogOpener openResultDialog;
    RaceMode raceMode = RaceMode::RACE_PREPARE;
    bool started = false;
    bool resultRecorded = false;
    float finishLineZ = 0.0f;  // m along the track
    float playerStartZ = 0.0f;  // m along the track, the player's car at the start
    float lineAheadOfCarM = 0.0f;  // m, from the player's car to the line's z as the car met it
    std::optional<RaceResult> raceResult;
    engine::Handle<PlayerVehicleController> playerVehicleController;
    engine::Handle<EnemyVehicleController> enemyVehicleController;
    engine::Handle<RunRecording> run;

    engine::Handle<engine::GameObject> raceCamera;
    RaceHud hud;
    RacePause pause;
    TutorialDirector tutorialDirector;
};
