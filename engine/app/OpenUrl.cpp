/*
 * Copies the view because SDL needs a null-terminated string; empty input returns early.
 */
#include "engine/app/OpenUrl.h"

#include <SDL.h>

#include <string>

namespace engine {

bool OpenUrl(std::string_view url) {
    if (url.empty()) return false;
    const std::string text(url);
    return SDL_OpenURL(text.c_str()) == 0;
}

}  // namespace engine
