#pragma once
// Paints anti-aliased shapes into a picture. A shape is a signed distance function (pixels,
// negative inside), so shapes combine by min (union) and max (cut-out), and every edge gets
// the same one-pixel soft border. Fills are functions of the position (flat colours,
// gradients). Used by the picture generator only; lives as long as one picture.

#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"

#include <functional>
#include <vector>

namespace picturegen {

using engine::Color;
using engine::Vector2;

using Shape = std::function<float(Vector2)>;  // signed distance in pixels
using Fill = std::function<Color(Vector2)>;

// Shapes.
Shape Circle(Vector2 center, float radius);
Shape RoundedBox(Vector2 center, Vector2 halfSize, float cornerRadius);
Shape Polygon(std::vector<Vector2> points);  // any simple polygon, either winding
Shape Star(Vector2 center, float outer, float inner, int points, float rotationRad = 0.0f);
Shape Capsule(Vector2 a, Vector2 b, float radius);
// A ring sector: radii inner..outer, angles in radians measured clockwise from +x (canvas
// +y is down), from start to end.
Shape Ring(Vector2 center, float inner, float outer);
Shape Union(Shape a, Shape b);
Shape Cut(Shape a, Shape by);
Shape Grow(Shape s, float by);  // outline: the shape widened by "by" pixels

// Fills.
Fill Flat(Color c);
Fill Vertical(Color top, Color bottom, float y0, float y1);
Fill Radial(Color center, Color edge, Vector2 c, float radius);

class Painter {
public:
    Painter(int width, int height);

    void Paint(const Shape& shape, const Fill& fill, float opacity = 1.0f);
    // Draws a coverage mask (white-with-alpha, such as rendered text) at an offset, tinted
    // by the fill; scaled by "scale" around its top-left corner.
    void PaintMask(const engine::PixelBuffer& mask, Vector2 at, float scale, const Fill& fill, float opacity = 1.0f);

    engine::PixelBuffer& Picture() { return picture; }
    int Width() const { return picture.Width(); }
    int Height() const { return picture.Height(); }

private:
    engine::PixelBuffer picture;
};

// The coverage mask grown by radius pixels (for outlines around lettering).
engine::PixelBuffer DilateMask(const engine::PixelBuffer& mask, int radius);
// Samples a mask bilinearly; alpha in [0, 1].
float SampleMask(const engine::PixelBuffer& mask, float x, float y);

}  // namespace picturegen
