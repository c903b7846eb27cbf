/*
 * Loads pictures by resource path into a process-wide cache and makes their textures on demand.
 * Load tries the cache, then the resource, then falls back to a placeholder, and caches either
 * result, so a missing path is logged and listed once until ClearCache. The sprite keeps its
 * pixels, from which TextureFor can build a texture at any later time.
 */
#include "engine/ui/Sprite.h"

#include "engine/resources/Resources.h"

#include <SDL.h>

#include <map>

namespace engine {

namespace {

// std::less<> lets find take a string_view without building a string first.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    return cache;
}

std::vector<std::string>& Missing() {
    static std::vector<std::string> missing;
    return missing;
}

PixelBuffer Placeholder() {
    PixelBuffer p(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            p.At(x, y) = ((x / 8 + y / 8) % 2 == 0) ? Pixel{255, 0, 255, 255} : Pixel{0, 0, 0, 255};
    return p;
}

}  // namespace

Sprite::Sprite(std::string path_, PixelBuffer pixels_, bool missing_)
    : path(std::move(path_)), pixels(std::move(pixels_)), missing(missing_) {}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        return it->second;
    }
    std::optional<PixelBuffer> pixels;
    std::string error = "no such picture";
    if (auto file = Resources::Find(resourcePath)) {
        pixels = PixelBuffer::Load(*file, &error);
    }
    std::shared_ptr<const Sprite> sprite;
    if (pixels) {
        sprite = std::make_shared<Sprite>(std::string(resourcePath), std::move(*pixels), false);
    } else {
        SDL_Log("picture \"%.*s\" is missing (%s); drawing a placeholder", static_cast<int>(resourcePath.size()),
                resourcePath.data(), error.c_str());
        Missing().emplace_back(resourcePath);
        sprite = std::make_shared<Sprite>(std::string(resourcePath), Placeholder(), true);
    }
    cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}

// Sprites already handed out live on through their shared pointers; a later Load of the same path
// makes a separate sprite.
void Sprite::ClearCache() {
    Cache().clear();
    Missing().clear();
}

const std::vector<std::string>& Sprite::MissingPaths() { return Missing(); }

const Texture* Sprite::TextureFor(Renderer& renderer) const {
    // One texture is held at a time, so a sprite drawn by two renderers in turn is rebuilt at each
    // switch, and a pointer returned earlier should not be kept.
    if (!texture || textureRenderer != renderer.Id() || !texture->Valid()) {
        texture = renderer.CreateTexture(pixels);
        textureRenderer = renderer.Id();
    }
    return texture.get();
}

}  // namespace engine
