/*
 * Fills a set of handles from fixed paths under the race canvas, then writes text, colour, scale
 * and visibility through them as the race goes on. Resolve has to run first: the safe-area fit and
 * the start-up hiding use the handles without testing them. The gear, the shift light and the
 * shift-down cue remember what they last showed, so repeated calls with the same state leave the
 * widget's text or visibility alone. Pop-ups such as the launch result, the count-down and the
 * logo hand their timing to MarroEffect.
 */
#include "race/RaceHud.h"

#include "core/CO.h"
#include "core/DialogParts.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/LaunchLook.h"
#include "presentation/SafeAreaFitter.h"
#include "race/SceneLookup.h"
#include "vehiclephysics/dashboard/Dashboard.h"

#include <cmath>
#include <stdexcept>
#include <string>

// Handles are filled one after another, so a throw part way leaves the earlier ones set and the
// later ones empty.
void RaceHud::Resolve(engine::World& world) {
    engine::GameObject* root = FindAnywhere(world, CANVAS);
    if (!root) throw std::runtime_error(std::string("the race has no canvas \"") + CANVAS + "\"");
    using dialog_parts::Require;
    using dialog_parts::RequireObject;
    canvas = root;
    canvasRect = &Require<engine::RectTransform>(*root, "", "RectTransform");
    recordArea = &RequireObject(*root, PATH_RECORD_AREA);
    bestRecord = &Require<engine::Text>(*root, PATH_BEST_RECORD, "Text");
    raceTime = &Require<engine::Text>(*root, PATH_RACE_TIME, "Text");
    playerPosition = &Require<engine::Slider>(*root, PATH_PLAYER_POSITION, "Slider");
    enemyPosition = &Require<engine::Slider>(*root, PATH_ENEMY_POSITION, "Slider");
    pause = &Require<engine::Button>(*root, PATH_PAUSE, "Button");
    debug = &RequireObject(*root, PATH_DEBUG);
    // The Image is required here but its object is what is kept, because the whole object is
    // hidden and animated; ShowCountDown asks it for the Image again to change the picture. The
    // logo works the same way.
    countDown = &Require<engine::Image>(*root, PATH_COUNT_DOWN, "Image").GetGameObject();
    resultLogo = &Require<engine::Image>(*root, PATH_RESULT_LOGO, "Image").GetGameObject();
    dashboard = &Require<vp::Dashboard>(*root, PATH_DASHBOARD, "Dashboard");
    gear = &Require<engine::Text>(*root, PATH_GEAR, "Text");
    gearTitle = &Require<engine::Text>(*root, PATH_GEAR_TITLE, "Text");
    shiftLight = &Require<engine::Image>(*root, PATH_SHIFT_LIGHT, "Image");
    shiftDownCue = &Require<engine::Text>(*root, PATH_SHIFT_DOWN_CUE, "Text");
    shiftDownButton = &RequireObject(*root, PATH_SHIFT_DOWN);
    launchBandTitle = &Require<engine::Text>(*root, PATH_LAUNCH_BAND_TITLE, "Text");
    launchResult = &Require<engine::Text>(*root, PATH_LAUNCH_RESULT, "Text");
    playerLabel = &Require<engine::Text>(*root, PATH_PLAYER_LABEL, "Text");
    enemyLabel = &Require<engine::Text>(*root, PATH_ENEMY_LABEL, "Text");
}

void RaceHud::FitSafeArea() {
    static constexpr const char* TOP[] = {PATH_RECORD_AREA, PATH_PLAYER_POSITION, PATH_ENEMY_POSITION, PATH_PAUSE,
                                          PATH_DEBUG};
    // The dashboard, gear and shift light have paths inside ImageMeterArea, so naming the area is
    // enough; listing them as well would move them on their own.
    static constexpr const char* BOTTOM[] = {PATH_METER_AREA, PATH_VEHICLE_BUTTON_AREA};
    SafeAreaFitter::KeepClear(*canvasRect, TOP, BOTTOM);
}

void RaceHud::HideAtStart(bool tutorial) {
    countDown->SetActive(false);
    resultLogo->SetActive(false);
    if (tutorial) recordArea->SetActive(false);
    gearTitle->text = TextManager::Get(TextManager::KEY::CAPTION_GEAR);
    playerLabel->text = TextManager::Get(TextManager::KEY::CAPTION_POSITION_YOU);
    enemyLabel->text = TextManager::Get(TextManager::KEY::CAPTION_POSITION_RIVAL);
    // The text's parent is ImagePositionLabel, one step up in PATH_ENEMY_LABEL, so the label's
    // picture goes out together with its text.
    if (tutorial) enemyLabel->GetTransform().Parent()->GetGameObject().SetActive(false);
    // shownGear starts at -1000 and shownLight at -1, values no real call passes, so these first
    // calls get past the "already shown" tests and really draw N and the dark lamp.
    ShowGear(0);
    ShowShiftLight(false);
    shiftDownCue->text = TextManager::Get(TextManager::KEY::CAPTION_SHIFT_DOWN_CUE);
    shiftDownCue->GetGameObject().SetActive(false);
    launchBandTitle->text = TextManager::Get(TextManager::KEY::CAPTION_LAUNCH_BAND);
    launchBandTitle->GetGameObject().SetActive(false);
    launchResult->GetGameObject().SetActive(false);
}

void RaceHud::ShowLaunchBandTitle(bool shown) {
    // Compares with the object's own active flag instead of a remembered copy, so SetActive runs
    // just on a change.
    if (engine::Text* title = launchBandTitle.Get(); title && title->GetGameObject().ActiveSelf() != shown)
        title->GetGameObject().SetActive(shown);
}

void RaceHud::ShowLaunchResult(LaunchTiming timing) {
    engine::Text* text = launchResult.Get();
    if (!text) return;
    text->text = launch_look::Caption(timing);
    text->color = launch_look::Color(timing);
    engine::GameObject& object = text->GetGameObject();
    // Tweens left from an earlier result are ended first; otherwise two animations would drive the
    // same object at once.
    object.GetWorld().Tweens().Kill(object);
    MarroEffect::ScaleUpFadeOut(object, LAUNCH_RESULT_SCALE_UP_SEC, LAUNCH_RESULT_HOLD_SEC, LAUNCH_RESULT_FADE_OUT_SEC);
}

void RaceHud::ShowShiftDownCue(bool cued, double realSec) {
    // The cue text and the button work as a pair: with either gone nothing changes, cueShown
    // included.
    if (!shiftDownCue || !shiftDownButton) return;
    if (cued != cueShown) {
        cueShown = cued;
        shiftDownCue->GetGameObject().SetActive(cued);
        // The pulse stops at whatever size it had reached, so the button is put back to full size
        // by hand.
        if (!cued) shiftDownButton->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (!cued) return;
    // Moves the sine from [-1, 1] to [0, 1], so the button swells from its normal size and never
    // shrinks below it. At 2.5 Hz a pulse lasts 0.4 s: at realSec 0.1 the sine is 1 and the scale
    // 1.1, at 0.3 it is -1 and the scale 1.0. The phase is worked out in double, so a large clock
    // value keeps a smooth pulse.
    const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(realSec * SHIFT_DOWN_PULSE_HZ * 6.283185307179586));
    const float s = 1.0f + SHIFT_DOWN_PULSE_SCALE * wave;
    shiftDownButton->GetTransform().SetLocalScale({s, s, 1.0f});
}

// Zero is neutral and any negative position reads as reverse; forward gears show their number, so
// 3 gives "3".
std::string RaceHud::GearName(int gearPos) {
    if (gearPos == 0) return "N";
    if (gearPos < 0) return "R";
    return std::to_string(gearPos);
}

void RaceHud::ShowGear(int gearPos) {
    // Tested before shownGear is updated, so a gear that could not be drawn is not remembered as
    // shown.
    if (gearPos == shownGear || !gear) return;
    shownGear = gearPos;
    gear->text = GearName(gearPos);
}

void RaceHud::ShowShiftLight(bool lit) {
    // The light's memory has three states: -1 for not drawn yet, 0 for out, 1 for lit.
    if (static_cast<int>(lit) == shownLight || !shiftLight) return;
    shownLight = lit ? 1 : 0;
    // Lit: the PERFECT zone's green, bright; out: a dark lamp.
    shiftLight->color = lit ? engine::Color{0.35f, 1.0f, 0.45f, 1.0f} : engine::Color{0.25f, 0.27f, 0.3f, 1.0f};
    shiftLight->GetTransform().SetLocalScale(lit ? engine::Vector3{1.25f, 1.25f, 1.0f} : engine::Vector3{1.0f, 1.0f, 1.0f});
}

// The time is put where the template has its placeholder, so each language can place it anywhere
// in the sentence.
void RaceHud::ShowBestRecord(float bestSec) {
    bestRecord->text = ReplaceAll(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_BEST_RECORD),
                                             CO::MSG_REPLACE_KEY_NUMBER, MarroUtil::ConvertSecToRaceTimeFormat(bestSec));
}

void RaceHud::ShowRaceTime(float sec) {
    if (raceTime) raceTime->text = MarroUtil::ConvertSecToRaceTimeFormat(sec);
}

void RaceHud::SetUpPositions(float playerZ, const float* enemyZ, float finishZ) {
    // Each bar starts at its own car's z, so both begin at their low end even if the cars stand at
    // different places. With a start of 10 and a finish of 410, a car at z 210 is half way along.
    // ShowPositions can therefore pass the raw z without converting it. A null enemyZ leaves the
    // opponent's bar as it was.
    auto setUp = [finishZ](engine::Slider* bar, float z) {
        if (!bar) return;
        bar->minValue = z;
        bar->maxValue = finishZ;
        bar->SetValueWithoutNotify(bar->minValue);
    };
    setUp(playerPosition.Get(), playerZ);
    if (enemyZ) setUp(enemyPosition.Get(), *enemyZ);
}

void RaceHud::ShowPositions(float playerZ, const float* enemyZ) {
    if (playerPosition) playerPosition->SetValueWithoutNotify(playerZ);
    if (enemyZ && enemyPosition) enemyPosition->SetValueWithoutNotify(*enemyZ);
}

// holdSec covers just the middle part: a hold of 0.3 s comes between 0.5 s of growing and 0.2 s of
// fading.
void RaceHud::ShowCountDown(const char* picture, float holdSec) {
    engine::GameObject* digit = countDown.Get();
    if (!digit) return;
    if (auto* image = digit->GetComponent<engine::Image>()) image->SetSprite(picture);
    MarroEffect::ScaleUpFadeOut(*digit, COUNT_DOWN_SCALE_UP_SEC, holdSec, COUNT_DOWN_FADE_OUT_SEC);
}

void RaceHud::ShowResultLogo(bool won, MarroEffect::Action done) {
    engine::GameObject* logo = resultLogo.Get();
    if (!logo) {
        // Without a logo there is no animation to wait for, so the callback runs at once and
        // whatever follows the result still happens.
        if (done) done();
        return;
    }
    if (auto* image = logo->GetComponent<engine::Image>()) {
        // The path is the picture folder, the language's file name prefix, then the win or lose
        // file name.
        std::string path(CO::DIR_PATH_UI_CHAR_IMAGE);
        path += TextManager::GetFileNamePrifix();
        path += won ? CO::BASE_FILE_NAME_YOU_WIN : CO::BASE_FILE_NAME_YOU_LOSE;
        image->SetSprite(path);
    }
    MarroEffect::ScaleDownFadeInOut(*logo, RACE_RESULT_LOGO_FADE_SEC, RACE_RESULT_LOGO_DISPLAY_SEC, std::move(done),
                                    RACE_RESULT_LOGO_HIDDEN_WAIT_SEC);
}
