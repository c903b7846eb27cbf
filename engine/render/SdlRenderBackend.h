#pragma once
// SdlRenderBackend: the RenderBackend over an SDL_Renderer. Private to the engine's SDL-facing
// files (the Display makes it); the rest of the engine sees only RenderBackend. It does not own
// the SDL renderer (the Display destroys it after the Renderer), only the textures it made.

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace engine {

// outputPixelFormat: the SDL pixel format of what the renderer draws into (an offscreen
// surface); 0 asks the renderer's window.
std::shared_ptr<RenderBackend> MakeSdlRenderBackend(SDL_Renderer* renderer, std::uint32_t outputPixelFormat = 0);

}  // namespace engine
