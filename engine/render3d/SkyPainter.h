#pragma once
// SkyPainter: paints a SkyStyle behind the world for a camera: the gradient follows the
// horizon as the camera pitches, the disc sits where its direction projects, stars and
// cloud bands are fixed patterns (seeded) so the sky does not flicker. Draw it before the
// world. Into a frame buffer, the painted sky is kept and copied back on later frames while
// nothing it depends on changes (the camera's rotation, field of view and viewport, the
// style): the chase camera moves along the road but keeps its view direction, so the sky's
// blended clouds and glow are painted once rather than every frame.

#include "engine/render/Vertex.h"
#include "engine/render3d/Camera3D.h"
#include "engine/render3d/SkyStyle.h"

#include <cstdint>
#include <vector>

namespace engine {

class FrameRasterizer;
class Renderer;

class SkyPainter {
public:
    void Draw(Renderer& renderer, const Camera3D& camera, const SkyStyle& style);
    // Paints the sky into a frame that covers the camera's viewport (the chase view's world
    // picture), under everything the world then fills in.
    void Paint(FrameRasterizer& frame, const Camera3D& camera, const SkyStyle& style);
    // The triangles Draw submits (tests look at them without a renderer).
    const std::vector<Vertex>& Build(const Camera3D& camera, const SkyStyle& style);

private:
    void Quad(float x0, float y0, float x1, float y1, const Color& top, const Color& bottom);
    std::vector<Vertex> vertices;

    // What the kept sky was painted for, and the frame's number for it.
    struct Painted {
        Quaternion rotation;
        float fieldOfViewDeg = 0.0f;
        Vector2 viewportSize;
        SkyStyle style;
        bool operator==(const Painted&) const = default;
    };
    Painted painted;
    std::uint64_t keptBackground = 0;
};

}  // namespace engine
