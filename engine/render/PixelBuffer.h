#pragma once
// A picture in main memory: width × height pixels of 8-bit RGBA with straight alpha, rows
// top to bottom. The picture generator paints into it, screenshots are read back into it and
// tests check regions of it; PNG files are read and written through it. It owns its pixels
// and is a plain value (copyable, movable).

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
    static constexpr Pixel From(const Color& c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Pixel fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel* Data() { return pixels.data(); }
    const Pixel* Data() const { return pixels.data(); }

    // Blends a colour over one pixel ("source over"); points outside are ignored.
    void BlendPixel(int x, int y, const Color& c);

    // Reads a PNG (or any format SDL_image knows); nothing and a reason in *error on failure.
    static std::optional<PixelBuffer> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes a PNG, creating the folder; false and a reason in *error on failure.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace engine
