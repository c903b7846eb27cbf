#pragma once
// PixelTarget: a frame in memory (8-bit R, G, B, A words, rows pitchPixels apart) that the
// renderer draws into on the CPU itself. The platform's software renderer blends a
// translucent fill or a tinted copy pixel by pixel through its most general code, several
// times slower than a plain copy; a dimmer over the whole screen alone took longer than the
// rest of the menu. Here a constant colour is blended over whole rows at once, two pixels a
// step in vector registers, and copies skip see-through pixels and store opaque ones.
//
// Owned by the Renderer of an offscreen display; the memory is the display's offscreen
// surface and outlives it. Colours are straight alpha; what is drawn blends "source over"
// the way the platform's blending does: colour = src × a + dst × (1 − a), alpha = a + dst
// alpha × (1 − a).

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels.
struct PixelArea {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelArea&) const = default;
    static PixelArea Intersect(const PixelArea& a, const PixelArea& b);
};

// A picture's rows as runs of see-through, opaque and soft pixels, so that a blended copy
// skips the first, copies the second as a block and blends only the rest (a round dial's
// corners, a button's rim). Runs too short to be worth a jump are counted as soft: blending
// a see-through or opaque pixel gives exactly what skipping or copying it does.
struct AlphaRuns {
    enum class Kind : std::uint8_t { Clear, Solid, Soft };
    struct Run {
        int end;  // pixels, exclusive; the run starts where the row's previous one ended
        Kind kind;
    };
    std::vector<int> rowStart;  // row y's runs are [rowStart[y], rowStart[y + 1]); empty: none
    std::vector<Run> runs;

    bool Empty() const { return rowStart.empty(); }
    static AlphaRuns Of(const PixelBuffer& pixels);
};

class PixelTarget {
public:
    PixelTarget(Pixel* pixels, int width, int height, int pitchPixels);

    int Width() const { return width; }    // pixels
    int Height() const { return height; }  // pixels
    PixelArea Whole() const { return {0, 0, width, height}; }
    int PitchPixels() const { return pitchPixels; }
    // The memory of a pixel inside the picture, for drawing in place.
    Pixel* At(int x, int y) const { return Row(y) + x; }

    // Blends colour over every pixel of area that lies inside clip (and the picture); an
    // opaque colour replaces them.
    void Fill(const PixelArea& area, const PixelArea& clip, Pixel colour);
    // Copies the region from of source 1:1 with its top-left corner at (x, y), each pixel's
    // channels multiplied by tint's (over 255), into the part inside clip: blended over what
    // is there, or replacing it when blend is false. opaqueInside: a rectangle of source
    // pixels known to be opaque (a panel's middle), copied as a block when untinted; runs:
    // the source's alpha runs, when known, used instead.
    void Copy(const PixelBuffer& source, const PixelArea& from, int x, int y, Pixel tint, bool blend,
              const PixelArea& clip, const PixelArea& opaqueInside = {}, const AlphaRuns* runs = nullptr);

private:
    Pixel* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels; }

    Pixel* pixels;  // not owned
    int width;
    int height;
    int pitchPixels;
};

}  // namespace engine
