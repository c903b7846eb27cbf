#pragma once
// Private to the engine's SDL-facing files: turns any SDL surface (a loaded picture, a line
// of text from SDL_ttf) into our own PixelBuffer, so the rest of the engine never sees SDL.

#include "engine/render/PixelBuffer.h"

#include <optional>

struct SDL_Surface;

namespace engine {

// The surface's pixels as straight RGBA; nothing when SDL cannot convert it. The surface
// stays the caller's.
std::optional<PixelBuffer> PixelsOfSurface(SDL_Surface* surface);

}  // namespace engine
