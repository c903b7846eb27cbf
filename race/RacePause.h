#pragma once
// The race's pause: the pause button, Escape, a controller's Start, or the window losing the
// focus (the app going to the background) stop the race and open the pause dialog
// "CanvasPauseDialog" (template "Prefabs/UI/PauseDialog"). While it is open the game's time
// scale is 0 and the race's controls take no input.
//   - ButtonResume closes it and counts 3-2-1 on the real clock; the race goes on, its
//     controls back as they were, only then.
//   - ButtonRestart (not in the tutorial) starts the same race again for the gasoline of a
//     new race, shown on the button; a short tank is refused with the usual message and the
//     dialog stays.
//   - ButtonLeave goes back to the menu: the race is abandoned and nothing is recorded.
// Owned by the RaceSceneManager, which decides when a pause is allowed and what Restart and
// Leave do; resolved by path when the race starts.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Clock;
class Text;
class World;
}  // namespace engine

class RacePause {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/PauseDialog";
    static constexpr const char* CANVAS = "CanvasPauseDialog";
    static constexpr const char* PATH_RESUME = "ImageBG/ImageDialog/ButtonResume";
    static constexpr const char* PATH_RESTART = "ImageBG/ImageDialog/ButtonRestart";
    static constexpr const char* PATH_LEAVE = "ImageBG/ImageDialog/ButtonLeave";
    static constexpr const char* PATH_RESUME_COUNT = "TextResumeCount";
    static constexpr int RESUME_COUNT_FROM = 3;
    static constexpr float RESUME_COUNT_STEP_SEC = 1.0f;  // s of real time per digit

    struct Actions {
        std::function<void()> resume;   // the Resume button
        std::function<void()> restart;  // the Restart button
        std::function<void()> leave;    // the Leave button
    };
    // Finds the scene's pause dialog or makes it from its template, captions it in the
    // player's language, shows the race's cost on Restart (hidden in the tutorial) and wires
    // the buttons; `controls` are the race's buttons held while paused.
    void Resolve(engine::World& world, bool tutorial, int raceCost, const Actions& actions,
                 std::vector<engine::Handle<engine::Button>> controls);

    // Paused: the dialog open or the resume count running.
    bool IsPaused() const { return paused; }
    bool IsCountingIn() const { return countingIn; }
    // Stops the game's clock (keeping the scale it had, a tutorial's hold included), holds the
    // controls and opens the dialog. Nothing while paused already, except that a pause during
    // the resume count opens the dialog again.
    void Open(engine::Clock& clock);
    // Closes the dialog and counts in; the owner runs the task on its own object.
    engine::Task ResumeProcess(engine::Clock& clock);
    // Ends the pause at once (Restart and Leave): the clock runs again, the dialog goes.
    void Close(engine::Clock& clock);

    engine::GameObject& Canvas() const { return *canvas; }

private:
    void HoldControls();
    void ReleaseControls();

    engine::Handle<engine::GameObject> canvas, background, countText;
    engine::Handle<engine::Text> count;
    engine::Handle<engine::Button> resume, restart, leave;
    struct Held {
        engine::Handle<engine::Button> button;
        bool enabled = false, interactable = false;
    };
    std::vector<engine::Handle<engine::Button>> controls;
    std::vector<Held> held;
    bool paused = false;
    bool countingIn = false;
    int resumeGeneration = 0;  // a pause during the count ends that count
    float timeScaleBefore = 1.0f;
};
