/*
 * Keeps the list of open SDL controllers and turns their events into InputEvents. Start only
 * brings the subsystem up; the devices themselves are opened and closed by
 * TranslateControllerEvent as SDL announces them, including those already plugged in. The list and
 * the started flag are shared by the whole process without a lock, so calls belong on one thread.
 */
#include "engine/platform/GameControllers.h"

#include "engine/log/Log.h"
#include "engine/platform/GameControllersSdl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL's button and axis numbers are cast straight to these enums, so the order must match SDL's.
// Checking the last named value catches an entry added or dropped before it, but not two that
// changed places.
static_assert(static_cast<int>(PadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

struct Opened {
    SDL_JoystickID id;
    SDL_GameController* controller;
};

bool started = false;
std::vector<Opened> opened;

void OpenDevice(int deviceIndex, std::vector<InputEvent>& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device index can shift as controllers come and go, while the instance id stays with the
    // connection. Matching by id gives a controller announced twice one entry and one PadAdded.
    if (std::any_of(opened.begin(), opened.end(), [&](const Opened& o) { return o.id == id; })) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("pad", std::string("a controller could not be opened: ") + SDL_GetError());
        return;
    }
    opened.push_back({id, controller});
    const char* name = SDL_GameControllerName(controller);
    Log::Info("pad", std::string("controller connected: ") + (name ? name : "unnamed"));
    out.push_back(InputEvent::Of(InputEvent::Type::PadAdded));
}

void CloseDevice(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = std::find_if(opened.begin(), opened.end(), [&](const Opened& o) { return o.id == id; });
    if (it == opened.end()) return;
    SDL_GameControllerClose(it->controller);
    opened.erase(it);
    Log::Info("pad", "controller disconnected");
    out.push_back(InputEvent::Of(InputEvent::Type::PadRemoved));
}

// Sint16 reaches one further below zero than above: -32768 / 32767 is just under -1, and the clamp
// brings it back to -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

bool GameControllers::Start() {
    if (started) return true;
    // A window in the background (or none, headless) still hears its controllers.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("pad", std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    started = true;
    return true;
}

void GameControllers::Stop() {
    if (!started) return;
    // Handles are closed while the subsystem still runs. No PadRemoved is sent for them.
    for (const Opened& o : opened) SDL_GameControllerClose(o.controller);
    opened.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

bool GameControllers::IsStarted() { return started; }

int GameControllers::Count() { return static_cast<int>(opened.size()); }

int GameControllers::Rumble(float strength, float seconds) {
    // Strength 0.5 becomes 32768, and the heavy motor then gets 24576. Out-of-range strengths are
    // clamped, and negative times count as 0.
    const auto level = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
    const auto ms = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    int took = 0;
    for (const Opened& o : opened) {
        // The heavy motor a little softer than the light one: a short, sharp knock.
        if (SDL_GameControllerRumble(o.controller, static_cast<Uint16>(level * 3 / 4), level, ms) == 0) ++took;
    }
    return took;
}

bool TranslateControllerEvent(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    // For an added device, which is a device index; for a removed one it is the instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenDevice(e.cdevice.which, out); return true;
    case SDL_CONTROLLERDEVICEREMOVED: CloseDevice(e.cdevice.which, out); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Newer SDL buttons, such as paddles, number past DPadRight and have no PadButton; they
        // are swallowed here.
        if (e.cbutton.button >= static_cast<Uint8>(PadButton::Unknown)) return true;
        out.push_back(InputEvent::Pad(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadButtonDown
                                                                         : InputEvent::Type::PadButtonUp,
                                      static_cast<PadButton>(e.cbutton.button)));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis >= static_cast<Uint8>(PadAxis::Unknown)) return true;
        out.push_back(InputEvent::Axis(static_cast<PadAxis>(e.caxis.axis), AxisValue(e.caxis.value)));
        return true;
    default: return false;
    }
}

}  // namespace engine
