// The render backend's side of pictures in files and of SDL's own pictures: PNG (or any
// format SDL_image reads) in and out of a PixelBuffer, and an SDL surface (a line of text
// from SDL_ttf) turned into one. The only place pictures meet SDL_image.
#include "engine/render/PixelBuffer.h"
#include "engine/render/SurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<PixelBuffer> PixelBuffer::Load(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        if (error) *error = "cannot read " + file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    std::optional<PixelBuffer> pixels = PixelsOfSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!pixels && error) *error = "cannot convert " + file.string() + ": " + SDL_GetError();
    return pixels;
}

std::optional<PixelBuffer> PixelsOfSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return std::nullopt;
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool PixelBuffer::SavePng(const std::filesystem::path& file, std::string* error) const {
    if (Empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
