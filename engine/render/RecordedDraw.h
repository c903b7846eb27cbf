#pragma once
// RecordedDraw: one drawing call of a frame kept as data, with a signature that tells it
// from any other call. The renderer holds a frame's calls back as these, compares their
// signatures with the last frame's to find what changed, and then draws them (in order,
// each with the clip it had, cut to what changed). Owned by the Renderer.

#include "engine/math/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct RecordedDraw {
    enum class Kind : std::uint8_t { Fill, Copy, Triangles };

    Kind kind = Kind::Fill;
    RectF rect;            // the fill's rectangle or the copy's destination, canvas units
    Color color;           // the fill's colour or the copy's tint
    std::optional<RectF> source;  // the copy's region of the texture, pixels
    std::shared_ptr<const Texture> texture;  // kept alive until the call is drawn
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<RectF> clip;  // the innermost clip in force, canvas units

    // The same for calls that draw the same thing the same way (a texture counts by its
    // number and the version of its pixels, not by where it lives).
    std::uint64_t Signature() const;
};

}  // namespace engine
