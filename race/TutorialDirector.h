#pragma once
// The guided tutorial race's script: its three prompts in the tutorial frame, the cursors that
// point at what to press, and the two moments the game holds still for the player (the shift
// prompt, once the car is past 5 m with the needle in first gear's zone; the fire prompt at
// 295 m). The throttle prompt counts presses before the count-down may start. Owned by the
// RaceSceneManager, which tells it when its states begin and asks it every frame; resolved
// by fixed paths under the race canvas when the race starts, tutorial or not (the frame and
// the cursors start hidden in every race).

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Clock;
class Text;
}  // namespace engine
class PlayerVehicleController;
class TutorialManager;

class TutorialDirector {
public:
    static constexpr float TUTORIAL_FRAME_SCALE_UP_SEC = 0.5f;
    static constexpr float TUTORIAL_FRAME_SCALE_DOWN_SEC = 0.2f;
    static constexpr float TUTORIAL_SHIFT_PROMPT_MIN_Z = 5.0f;  // m along the track
    static constexpr float TUTORIAL_PERFECT_ZONE_RAISE = 1.02f;

    // Finds the frame, its text, the cursors and the buttons the prompts enable; hides the
    // frame and the cursors. In the tutorial the cursors bounce while shown.
    void Resolve(engine::GameObject& canvas, TutorialManager* tutorial, bool tutorialMode);
    bool IsActive() const { return tutorialMode; }

    // The throttle prompt (the race's TUTORIAL_THROTTLE state begins).
    void ShowThrottlePrompt();
    // Every frame of the throttle prompt: true once the throttle has been pressed often enough,
    // the zone noted and the step moved on (the race then starts its count-down).
    bool ThrottlePromptDone(PlayerVehicleController& player);
    // Every racing frame: the shift prompt and the fire prompt, each holding the game still.
    // Until the shift prompt the throttle prompt stays up: it tells where to shift.
    void CheckRacing(PlayerVehicleController& player, engine::Clock& clock);

    // The tutorial's hooks on the race's buttons.
    void OnThrottlePressed();
    void OnShiftUpPressed(engine::Clock& clock);
    void OnAttackPressed(engine::Clock& clock);

private:
    void ShowText(int step, bool scaleUp);
    void SetShown(engine::Handle<engine::GameObject>& object, bool shown);
    static void Enable(engine::Button* button);

    TutorialManager* tutorial = nullptr;  // the game's tutorial state, owned by the game's records
    bool tutorialMode = false;
    engine::Handle<engine::GameObject> frame;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> cursorThrottle, cursorShiftZone, cursorShiftUp, cursorAttack;
    engine::Handle<engine::Button> buttonShiftUp, buttonShiftDown, buttonAttack;
};
