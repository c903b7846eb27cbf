#pragma once
// One corner of a triangle drawn by Renderer::DrawGeometry: a screen-space position in
// canvas units, a colour that multiplies the texture (or is the colour when untextured) and
// texture coordinates in [0, 1].

#include "engine/math/Vector2.h"
#include "engine/math/Color.h"

namespace engine {

struct Vertex {
    Vector2 position;               // canvas units, +y down
    Color color = Color::White();
    Vector2 uv;                     // [0, 1]; ignored without a texture
};

}  // namespace engine
