#pragma once
// PixelLayout: the byte order of a 32-bit picture in memory, for code that writes pixels
// straight into a platform texture. Our own pictures (PixelBuffer) are always R, G, B, A;
// a texture made in the screen's own format may hold B, G, R, A (or an unused byte where
// alpha would be), and writing that order directly spares the platform a conversion on
// every copy. A plain value; the byte of alpha (or padding) is always the last.

#include <cstdint>

namespace engine {

struct PixelLayout {
    bool blueFirst = false;  // B, G, R, A in memory instead of R, G, B, A

    static constexpr PixelLayout Rgba() { return {false}; }
    static constexpr PixelLayout Bgra() { return {true}; }
    constexpr int RedShift() const { return blueFirst ? 16 : 0; }   // bits, within a little-endian word
    constexpr int BlueShift() const { return blueFirst ? 0 : 16; }  // bits
    constexpr bool operator==(const PixelLayout&) const = default;
};

}  // namespace engine
