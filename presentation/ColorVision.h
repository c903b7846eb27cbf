#pragma once
// How colours look to a player with a colour-vision deficiency, and how far apart two colours
// look: the simulation of Machado, Oliveira and Fernandes (2009) at full severity (a 3 × 3
// matrix on linear sRGB) for protanopia, deuteranopia and tritanopia, and the CIEDE2000 colour
// difference (ΔE00) between sRGB colours. The shift zones' palette is checked with it, and a
// picture can be turned into what such a player sees (the meter's screenshot test does).

#include "engine/render/PixelBuffer.h"

#include <cstdint>

namespace color_vision {

enum class Deficiency { NONE, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

struct Rgb {
    float r, g, b;  // sRGB, [0, 1]
};

constexpr Rgb FromHex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// The colour as the deficiency shows it.
Rgb Simulate(Rgb color, Deficiency deficiency);
// CIEDE2000 difference of two sRGB colours (D65); about 2.3 is the smallest difference seen
// between two patches side by side.
float DeltaE2000(Rgb a, Rgb b);
// Every pixel of the picture as the deficiency shows it (alpha kept).
void Simulate(engine::PixelBuffer& picture, Deficiency deficiency);

}  // namespace color_vision
