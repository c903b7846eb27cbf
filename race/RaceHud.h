#pragma once
// The race's own read-outs on the race canvas "CanvasRace": the record area (best record and
// race time), the two position bars (the player's, the opponent's), the count-down digits,
// the win or lose logo, the pause and debug buttons, and the dashboard the player's car is
// bound to. Owned by the RaceSceneManager, resolved by fixed paths under the canvas when the
// race starts: a path that names nothing is an error naming it. At that start the canvas is
// also fitted to the screen's safe area: the strip along the top (record area, position bars,
// pause and debug) comes down below a notch, the meter and the controls along the bottom go
// up above the home indicator. The player's part of the canvas is PlayerHud.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "presentation/MarroEffect.h"
#include "vehicles/LaunchTiming.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class World;
}  // namespace engine
namespace vp {
class Dashboard;
}

class RaceHud {
public:
    static constexpr const char* CANVAS = "CanvasRace";
    static constexpr const char* PATH_RECORD_AREA = "ImageRecordArea";
    static constexpr const char* PATH_BEST_RECORD = "ImageRecordArea/TextBestRecord";
    static constexpr const char* PATH_RACE_TIME = "ImageRecordArea/TextRaceTime";
    static constexpr const char* PATH_PLAYER_POSITION = "SliderPlayerPosition";
    static constexpr const char* PATH_ENEMY_POSITION = "SliderEnemyPosition";
    static constexpr const char* PATH_PAUSE = "ButtonPause";
    static constexpr const char* PATH_DEBUG = "ButtonDebug";
    static constexpr const char* PATH_COUNT_DOWN = "ImageCountDown";
    static constexpr const char* PATH_RESULT_LOGO = "ImageResultLogo";
    static constexpr const char* PATH_METER_AREA = "ImageMeterArea";
    static constexpr const char* PATH_DASHBOARD = "ImageMeterArea/Dashboard";
    static constexpr const char* PATH_VEHICLE_BUTTON_AREA = "VehicleButtonArea";
    static constexpr const char* PATH_GEAR = "ImageMeterArea/TextGear";
    static constexpr const char* PATH_GEAR_TITLE = "ImageMeterArea/TextGearTitle";
    static constexpr const char* PATH_SHIFT_LIGHT = "ImageMeterArea/ImageShiftLight";
    static constexpr const char* PATH_SHIFT_DOWN_CUE = "VehicleButtonArea/TextShiftDownCue";
    static constexpr const char* PATH_SHIFT_DOWN = "VehicleButtonArea/ButtonShiftDown";
    static constexpr const char* PATH_LAUNCH_BAND_TITLE = "ImageMeterArea/TextLaunchBand";
    static constexpr const char* PATH_LAUNCH_RESULT = "TextLaunchResult";
    static constexpr float LAUNCH_RESULT_SCALE_UP_SEC = 0.25f;
    static constexpr float LAUNCH_RESULT_HOLD_SEC = 1.5f;
    static constexpr float LAUNCH_RESULT_FADE_OUT_SEC = 0.3f;
    static constexpr float SHIFT_DOWN_PULSE_HZ = 2.5f;     // pulses a second of real time
    static constexpr float SHIFT_DOWN_PULSE_SCALE = 0.1f;  // the button grows by this at most
    static constexpr const char* PATH_PLAYER_LABEL = "SliderPlayerPosition/ImagePositionLabel/TextPositionLabel";
    static constexpr const char* PATH_ENEMY_LABEL = "SliderEnemyPosition/ImagePositionLabel/TextPositionLabel";
    static constexpr float COUNT_DOWN_SCALE_UP_SEC = 0.5f;
    static constexpr float COUNT_DOWN_FADE_OUT_SEC = 0.2f;
    static constexpr float RACE_RESULT_LOGO_FADE_SEC = 0.3f;
    static constexpr float RACE_RESULT_LOGO_DISPLAY_SEC = 3.0f;
    static constexpr float RACE_RESULT_LOGO_HIDDEN_WAIT_SEC = 0.0f;

    // Finds every widget; throws std::runtime_error naming a missing one.
    void Resolve(engine::World& world);
    // Moves the top strip and the bottom controls out from under the screen's covers.
    void FitSafeArea();

    engine::GameObject& Canvas() const { return *canvas; }
    vp::Dashboard& Dashboard() const { return *dashboard; }
    engine::Button& PauseButton() const { return *pause; }
    engine::GameObject& DebugButton() const { return *debug; }

    // The count-down picture and the logo start hidden; in the tutorial the record area too
    // (and the rival's bar, which has no rival). The captions in the player's language.
    void HideAtStart(bool tutorial);
    // The gear indicator (N, 1 … top, R) and the shift light, lit while the needle is in the
    // PERFECT zone the next up-shift is judged on.
    void ShowGear(int gear);
    void ShowShiftLight(bool lit);
    // The "LAUNCH" caption by the dial while the meter shows the launch band.
    void ShowLaunchBandTitle(bool shown);
    // How the start went ("PERFECT LAUNCH!" …), popping up under the count-down's GO.
    void ShowLaunchResult(LaunchTiming timing);
    // "Shift down!" and the shift-down button pulsing (realSec: the real clock, s).
    void ShowShiftDownCue(bool cued, double realSec);
    static std::string GearName(int gear);
    void ShowBestRecord(float bestSec);
    void ShowRaceTime(float sec);
    // The position bars run from the start line to the finish line (z, m); the opponent's
    // bar only when there is an opponent.
    void SetUpPositions(float playerZ, const float* enemyZ, float finishZ);
    void ShowPositions(float playerZ, const float* enemyZ);
    // A count-down digit (picture path) growing in, held, and fading out.
    void ShowCountDown(const char* picture, float holdSec);
    // The win or lose logo in the player's language, faded in and out; then `done`.
    void ShowResultLogo(bool won, MarroEffect::Action done);

private:
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::RectTransform> canvasRect;
    engine::Handle<engine::GameObject> recordArea, countDown, resultLogo, debug;
    engine::Handle<engine::Text> bestRecord, raceTime, gear, gearTitle, playerLabel, enemyLabel;
    engine::Handle<engine::Image> shiftLight;
    engine::Handle<engine::Text> shiftDownCue, launchBandTitle, launchResult;
    engine::Handle<engine::GameObject> shiftDownButton;
    bool cueShown = false;
    int shownGear = -1000;
    int shownLight = -1;
    engine::Handle<engine::Slider> playerPosition, enemyPosition;
    engine::Handle<engine::Button> pause;
    engine::Handle<vp::Dashboard> dashboard;
};
