#include "engine/platform/Vibration.h"

#include "engine/log/Log.h"
#include "engine/platform/GameControllers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__APPLE__) && TARGET_OS_IPHONE
#include <AudioToolbox/AudioToolbox.h>
#endif

namespace engine {

namespace {

int calls = 0;

#if defined(__ANDROID__)
// The phone's vibrator, as SDL's first haptic device; opened on first use, kept open.
void VibrateDevice(float strength, float seconds) {
    static SDL_Haptic* haptic = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            haptic = SDL_HapticOpen(0);
            if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
                SDL_HapticClose(haptic);
                haptic = nullptr;
            }
        }
        if (!haptic) Log::Warning("vibration", std::string("no vibrator: ") + SDL_GetError());
    }
    if (haptic) SDL_HapticRumblePlay(haptic, strength, static_cast<Uint32>(std::lround(seconds * 1000.0f)));
}
#elif defined(__APPLE__) && TARGET_OS_IPHONE
// The iPhone has one fixed buzz; a light knock is all the game asks of it.
void VibrateDevice(float /*strength*/, float /*seconds*/) { AudioServicesPlaySystemSound(kSystemSoundID_Vibrate); }
#else
void VibrateDevice(float /*strength*/, float /*seconds*/) {}  // a desktop has only its controllers
#endif

}  // namespace

void Vibration::Rumble(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    seconds = std::max(0.0f, seconds);
    ++calls;
    const int pads = GameControllers::Count() > 0 ? GameControllers::Rumble(strength, seconds) : 0;
    VibrateDevice(strength, seconds);
    Log::Debug("vibration", "rumble " + std::to_string(strength).substr(0, 4) + " for " +
                                std::to_string(static_cast<int>(std::lround(seconds * 1000.0f))) + " ms on " +
                                std::to_string(pads) + " controller(s)");
}

int Vibration::Calls() { return calls; }

}  // namespace engine
