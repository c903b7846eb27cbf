/*
 * Leads the player through the tutorial race as a small state machine whose step lives in
 * TutorialManager. Resolve must come first, as it finds the widgets and decides whether the
 * tutorial is on. ThrottlePromptDone moves the step to SHIFT_UP, and CheckRacing takes it on to
 * ATTACK and then FINISH, stopping the clock at both of these changes. The shift-up and attack
 * button hooks start the clock again.
 */
#include "race/TutorialDirector.h"

#include "core/CO.h"
#include "core/DialogParts.h"
#include "core/TextManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/MarroEffect.h"
#include "progression/TutorialManager.h"
#include "race/PlayerVehicleController.h"

void TutorialDirector::Resolve(engine::GameObject& canvas, TutorialManager* state, bool tutorialOn) {
    using dialog_parts::Require;
    using dialog_parts::RequireObject;
    tutorial = state;
    // The mode is on only when there is a state object, which is why the other methods use the
    // tutorial pointer after checking the mode alone.
    tutorialMode = tutorialOn && state;
    frame = &RequireObject(canvas, "ImageTutorialFrame");
    text = &Require<engine::Text>(canvas, "ImageTutorialFrame/TextTutorial", "Text");
    cursorThrottle = &RequireObject(canvas, "ImageCursorThrottle");
    cursorShiftZone = &RequireObject(canvas, "ImageCursorShiftZone");
    cursorShiftUp = &RequireObject(canvas, "ImageCursorShiftUp");
    cursorAttack = &RequireObject(canvas, "ImageCursorAttack");
    buttonShiftUp = &Require<engine::Button>(canvas, "VehicleButtonArea/ButtonShiftUp", "Button");
    buttonShiftDown = &Require<engine::Button>(canvas, "VehicleButtonArea/ButtonShiftDown", "Button");
    buttonAttack = &Require<engine::Button>(canvas, "VehicleButtonArea/ButtonAttack", "Button");
    for (auto* hidden : {&frame, &cursorShiftUp, &cursorShiftZone, &cursorAttack, &cursorThrottle}) SetShown(*hidden, false);
    if (tutorialMode)
        for (auto* cursor : {&cursorShiftUp, &cursorShiftZone, &cursorAttack, &cursorThrottle})
            MarroEffect::BoundLoop(**cursor, MarroEffect::OBJECT_BOUND_HEIGHT, MarroEffect::OBJECT_BOUND_SEC);
}

void TutorialDirector::SetShown(engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Sets both the component's enabled state and its interactable flag. A button that is gone is
// ignored.
void TutorialDirector::Enable(engine::Button* button) {
    if (!button) return;
    button->SetEnabled(true);
    button->interactable = true;
}

// Any step other than 1 or 2 gets the third caption. Without scaleUp only the words change and the
// frame stays as it is.
void TutorialDirector::ShowText(int step, bool scaleUp) {
    if (text) {
        const TextManager::KEY key = step == 1   ? TextManager::KEY::CAPTION_TUTORIAL_STEP_1
                                     : step == 2 ? TextManager::KEY::CAPTION_TUTORIAL_STEP_2
                                                 : TextManager::KEY::CAPTION_TUTORIAL_STEP_3;
        text->text = TextManager::Get(key);
    }
    if (frame && scaleUp) MarroEffect::ScaleUp(*frame, TUTORIAL_FRAME_SCALE_UP_SEC, nullptr);
}

void TutorialDirector::ShowThrottlePrompt() {
    ShowText(1, true);
    SetShown(cursorThrottle, true);
    SetShown(cursorShiftZone, true);
}

// If the needed count were 5, four presses would still return false and the fifth would pass. The
// caller must stop asking after the first true, since a further call would set the step back to
// SHIFT_UP.
bool TutorialDirector::ThrottlePromptDone(PlayerVehicleController& player) {
    if (!tutorialMode || tutorial->ThrottleTapCount <= CO::TUTORIAL_THROTTLE_TAP_NEED_COUNT - 1) return false;
    float min = 0.0f, max = 0.0f;
    player.GetPerfectShiftZoneRPM(1, min, max);
    // The noted zone lies 2 % above first gear's real one: a lower edge of 6000 RPM becomes 6120.
    // CheckRacing waits for the needle to reach this raised edge.
    tutorial->PerfectZoneMin = min * TUTORIAL_PERFECT_ZONE_RAISE;
    tutorial->PerfectZoneMax = max * TUTORIAL_PERFECT_ZONE_RAISE;
    tutorial->TutorialStep = TutorialStep::SHIFT_UP;
    // The throttle button goes with the count-down; its cursor goes with it.
    SetShown(cursorThrottle, false);
    return true;
}

// Shows at most one prompt per call. The step decides which one may come next, so the fire prompt
// cannot appear before the shift prompt has been given.
void TutorialDirector::CheckRacing(PlayerVehicleController& player, engine::Clock& clock) {
    if (!tutorialMode) return;
    const float z = player.GetTransform().Position().z;
    // There is no upper limit on the needle: one that has already run past the zone when the car
    // passes the minimum distance still brings up the prompt.
    if (tutorial->TutorialStep == TutorialStep::SHIFT_UP && z > TUTORIAL_SHIFT_PROMPT_MIN_Z &&
        player.EngineRPM() >= tutorial->PerfectZoneMin) {
        // The step moves on at once because the position and the needle can go on meeting the
        // condition; otherwise the prompt would come back and stop the clock again on the next
        // frame.
        tutorial->TutorialStep = TutorialStep::ATTACK;
        // Only now is the needle in the zone the prompt speaks of. The frame is up already
        // (the throttle prompt's), and with the game held still it could not grow in again.
        ShowText(2, false);
        SetShown(cursorShiftUp, true);
        Enable(buttonShiftUp.Get());
        Enable(buttonShiftDown.Get());
        clock.SetTimeScale(0.0f);  // the shift-up button lets the race go on
    } else if (tutorial->TutorialStep == TutorialStep::ATTACK && z > CO::TUTORIAL_ZOMBIE_ATTACK_POS_Z) {
        tutorial->TutorialStep = TutorialStep::FINISH;
        ShowText(3, true);
        // The shift cursors have stayed up since their own prompts and give way to the attack
        // cursor only here.
        SetShown(cursorShiftUp, false);
        SetShown(cursorShiftZone, false);
        SetShown(cursorAttack, true);
        Enable(buttonAttack.Get());
        clock.SetTimeScale(0.0f);  // the attack button lets the race go on
    }
}

// Presses count only in the tutorial, and ThrottlePromptDone reads the total.
void TutorialDirector::OnThrottlePressed() {
    if (tutorialMode) tutorial->IncThrottleTapCount();
}

void TutorialDirector::OnShiftUpPressed(engine::Clock& clock) {
    if (tutorialMode) clock.SetTimeScale(1.0f);
}

void TutorialDirector::OnAttackPressed(engine::Clock& clock) {
    if (!tutorialMode) return;
    clock.SetTimeScale(1.0f);
    // The button can be pressed again later in the race, so a frame that is already hidden is not
    // scaled down again.
    if (frame && frame->ActiveSelf()) MarroEffect::ScaleDown(*frame, TUTORIAL_FRAME_SCALE_DOWN_SEC, nullptr);
}
