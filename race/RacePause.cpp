/*
 * Freezes the race by setting the clock's time scale to 0 and switching off the race's buttons,
 * and puts both back on Close. Resolve comes first, to find or create the dialog and wire its
 * buttons. Resuming goes through a count-in during which the race is still frozen;
 * resumeGeneration, raised by Open, ResumeProcess and Close, tells a waiting count-in that it has
 * been overtaken.
 */
#include "race/RacePause.h"

#include "core/DialogParts.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/SceneLookup.h"

#include <stdexcept>
#include <string>

void RacePause::Resolve(engine::World& world, bool tutorial, int raceCost, const Actions& actions,
                        std::vector<engine::Handle<engine::Button>> raceControls) {
    engine::GameObject* root = FindAnywhere(world, CANVAS);
    // A dialog already in the world is used as it is; the template is instantiated only when there
    // is none.
    if (!root) root = world.Instantiate(TEMPLATE_PATH);
    if (!root) throw std::runtime_error(std::string("the pause dialog \"") + TEMPLATE_PATH + "\" is missing");
    using dialog_parts::Require;
    using dialog_parts::RequireObject;
    canvas = root;
    background = &RequireObject(*root, "ImageBG");
    // One path, two handles: the object to show and hide, the Text to write the digits into.
    countText = &RequireObject(*root, PATH_RESUME_COUNT);
    count = &Require<engine::Text>(*root, PATH_RESUME_COUNT, "Text");
    resume = &Require<engine::Button>(*root, PATH_RESUME, "Button");
    restart = &Require<engine::Button>(*root, PATH_RESTART, "Button");
    leave = &Require<engine::Button>(*root, PATH_LEAVE, "Button");
    Require<engine::Text>(*root, "ImageBG/ImageDialog/TextTitle", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_PAUSE_TITLE);
    Require<engine::Text>(*root, std::string(PATH_RESUME) + "/Text", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_RESUME);
    Require<engine::Text>(*root, std::string(PATH_RESTART) + "/TextTitle", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_RESTART);
    Require<engine::Text>(*root, std::string(PATH_RESTART) + "/ImageRaceCostArea/TextCost", "Text").text =
        MarroUtil::MultiplyMarkWithCommma(raceCost);
    Require<engine::Text>(*root, std::string(PATH_LEAVE) + "/Text", "Text").text =
        TextManager::Get(TextManager::KEY::CAPTION_LEAVE);
    restart->GetGameObject().SetActive(!tutorial);
    auto wire = [](engine::Button& button, std::function<void()> action) {
        // The listener holds its own copy of the action, so the caller's Actions need not outlive
        // this call; an empty action makes the press do nothing.
        button.onClick.AddListener([action] {
            if (action) action();
        });
    };
    wire(*resume, actions.resume);
    wire(*restart, actions.restart);
    wire(*leave, actions.leave);
    controls = std::move(raceControls);
    countText->SetActive(false);
    root->SetActive(false);
}

void RacePause::HoldControls() {
    held.clear();
    for (const engine::Handle<engine::Button>& control : controls) {
        engine::Button* button = control.Get();
        if (!button) continue;
        // Both flags are noted before they are cleared, so a button that was already off before
        // the pause stays off after it.
        held.push_back({control, button->Enabled(), button->interactable});
        button->interactable = false;
        button->SetEnabled(false);
    }
}

void RacePause::ReleaseControls() {
    for (const Held& h : held) {
        if (engine::Button* button = h.button.Get()) {
            button->SetEnabled(h.enabled);
            button->interactable = h.interactable;
        }
    }
    held.clear();
}

void RacePause::Open(engine::Clock& clock) {
    // Opening while the dialog is up does nothing, but opening during the count-in brings the
    // dialog back.
    if (paused && !countingIn) return;
    // Saved on the first opening only. During a count-in the scale is already 0 and the controls
    // are off, so saving again would make Close restore a frozen race with dead buttons.
    if (!paused) {
        timeScaleBefore = clock.TimeScale();
        HoldControls();
    }
    paused = true;
    countingIn = false;
    ++resumeGeneration;
    clock.SetTimeScale(0.0f);
    canvas->SetActive(true);
    background->SetActive(true);
    countText->SetActive(false);
}

engine::Task RacePause::ResumeProcess(engine::Clock& clock) {
    if (!paused || countingIn) co_return;
    countingIn = true;
    const int generation = ++resumeGeneration;
    background->SetActive(false);
    countText->SetActive(true);
    for (int n = RESUME_COUNT_FROM; n > 0; --n) {
        count->text = std::to_string(n);
        // Waits in real seconds because the time scale is still 0, and a wait in game time would
        // not end.
        co_await engine::WaitRealSeconds(RESUME_COUNT_STEP_SEC);
        // If this count-in took generation 5 and Open then made it 6, it wakes, sees the
        // difference and ends without closing the pause.
        if (generation != resumeGeneration) co_return;  // paused again, or left
    }
    Close(clock);
}

void RacePause::Close(engine::Clock& clock) {
    // When not paused there is no saved time scale to put back, so the clock is left alone.
    if (!paused) return;
    // Ends a count-in still waiting when the pause is closed directly.
    ++resumeGeneration;
    paused = false;
    countingIn = false;
    canvas->SetActive(false);
    countText->SetActive(false);
    ReleaseControls();
    clock.SetTimeScale(timeScaleBefore);
}
