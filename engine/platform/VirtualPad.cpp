/*
 * Puts a software controller into SDL's joystick layer and drives it. Attach fills in a device
 * description, attaches and opens it, and hands the open handle to a VirtualPad, whose setters
 * write button and axis state through that handle. Rumble requests come back through a callback
 * that adds to a heap counter shared with the object. Destroying the object closes the handle
 * first and then detaches the device.
 */
#include "engine/platform/VirtualPad.h"

#include "engine/platform/GameControllers.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine {

struct VirtualPad::Native {
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;  // kept open so its state can be set
    std::shared_ptr<int> rumbles = std::make_shared<int>(0);

    ~Native() {
        // The id has to be read before the close, which ends the handle's life.
        const SDL_JoystickID id = joystick ? SDL_JoystickInstanceID(joystick) : -1;
        if (joystick) SDL_JoystickClose(joystick);
        if (deviceIndex < 0) return;
        // The index may have moved if others came and went since: find ours by its id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickIsVirtual(i) && (id < 0 || SDL_JoystickGetDeviceInstanceID(i) == id)) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
};

namespace {

int SDLCALL CountRumble(void* userdata, Uint16 /*low*/, Uint16 /*high*/) {
    ++*static_cast<int*>(userdata);
    return 0;
}

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::Attach(std::string* error) {
    if (!GameControllers::IsStarted() && !GameControllers::Start()) {
        if (error) *error = std::string("no game controllers: ") + SDL_GetError();
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    // One bit per control: six axes give (1 << 6) - 1 = 63, so bits 0 to 5 are set.
    desc.button_mask = (1u << desc.nbuttons) - 1u;
    desc.axis_mask = (1u << desc.naxes) - 1u;
    desc.name = "Deadshift virtual controller";
    // SDL keeps this raw pointer; the shared counter stays at one address while native moves into
    // the VirtualPad.
    desc.userdata = native->rumbles.get();
    desc.Rumble = CountRumble;
    native->deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (native->deviceIndex < 0) {
        if (error) *error = std::string("the virtual controller could not be attached: ") + SDL_GetError();
        return nullptr;
    }
    native->joystick = SDL_JoystickOpen(native->deviceIndex);
    if (!native->joystick) {
        if (error) *error = std::string("the virtual controller could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<VirtualPad>(new VirtualPad(std::move(native)));
}

// Members initialise in the header's order, native first, so native->rumbles reads the filled
// member and not the emptied parameter.
VirtualPad::VirtualPad(std::unique_ptr<Native> native_) : native(std::move(native_)), rumbles(native->rumbles) {
    // Triggers rest at the bottom of their range.
    SDL_JoystickSetVirtualAxis(native->joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(native->joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
}

VirtualPad::~VirtualPad() = default;

void VirtualPad::SetButton(PadButton button, bool down) {
    if (button == PadButton::Unknown) return;
    SDL_JoystickSetVirtualButton(native->joystick, static_cast<int>(button), down ? 1 : 0);
}

void VirtualPad::SetAxis(PadAxis axis, float value) {
    if (axis == PadAxis::Unknown) return;
    const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
    // A virtual trigger spans the whole axis: -32768 at rest, 32767 pulled fully.
    const float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f
                              : std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    // Clamping first keeps the result inside Sint16. A trigger at 0.5 gives -0.5, rounded to -1; a
    // stick at -1 gives -32767.
    SDL_JoystickSetVirtualAxis(native->joystick, static_cast<int>(axis), static_cast<Sint16>(std::lround(raw)));
}

}  // namespace engine
