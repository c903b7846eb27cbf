/*
 * Numbers each new texture and, when it dies, frees the backend's copy under that number.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"

#include <atomic>

namespace engine {

namespace {

// Starts at 1, as the SDL backend's Geometry reads 0 as untextured.
std::atomic<std::uint64_t> nextTextureSerial{1};

}  // namespace

Texture::Texture(int width_, int height_, std::weak_ptr<RenderBackend> backend_)
    : width(width_), height(height_), serial(nextTextureSerial++), backend(std::move(backend_)) {}

Texture::~Texture() {
    if (const std::shared_ptr<RenderBackend> b = backend.lock()) b->FreeTexture(serial);
}

}  // namespace engine
