#pragma once
// The SDL side of GameControllers, for the platform files that pump SDL's events (the display).

#include "engine/platform/InputEvent.h"

#include <vector>

#include <SDL.h>

namespace engine {

// Turns a controller event into ours (appended to out), opening a controller that was plugged
// in and closing one pulled out; false for an event that is not a controller's.
bool TranslateControllerEvent(const SDL_Event& event, std::vector<InputEvent>& out);

}  // namespace engine
