/*
 * Builds triangle meshes by appending to two lists, the corner positions and the triangles that
 * index them. Boxes and cylinders are put together from AddQuad and AddTriangle, which add new
 * vertices for each face, so neighbouring faces share none. The order of the corners carries the
 * outward side, so swapping two arguments turns a face inside out.
 */
#include "engine/render3d/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Mesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color, bool emissive) {
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    triangles.push_back({ia, ib, ic, color, emissive});
}

void Mesh::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                   bool emissive) {
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c), id = AddVertex(d);
    triangles.push_back({ia, ib, ic, color, emissive});
    triangles.push_back({ia, ic, id, color, emissive});
}

// The insets move only the top corners: a size of 2 on x with an inset of 0.3 gives a top 1.4 wide
// over a base still 2 wide.
void Mesh::AddBox(const Vector3& c, const Vector3& s, const Color& color, float topInsetX, float topInsetZ) {
    const float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2;
    const float y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
    const float z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
    const float tx0 = x0 + topInsetX, tx1 = x1 - topInsetX, tz0 = z0 + topInsetZ, tz1 = z1 - topInsetZ;
    const Vector3 b[4] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
    const Vector3 t[4] = {{tx0, y1, tz0}, {tx1, y1, tz0}, {tx1, y1, tz1}, {tx0, y1, tz1}};
    AddQuad(t[0], t[3], t[2], t[1], color);  // top (+y)
    AddQuad(b[0], b[1], b[2], b[3], color);  // bottom
    AddQuad(b[0], t[0], t[1], b[1], color);  // back (-z)
    AddQuad(b[2], t[2], t[3], b[3], color);  // front (+z)
    AddQuad(b[3], t[3], t[0], b[0], color);  // left (-x)
    AddQuad(b[1], t[1], t[2], b[2], color);  // right (+x)
}

void Mesh::AddCylinderX(const Vector3& c, float radius, float width, int segments, const Color& side,
                        const Color& cap) {
    segments = std::max(3, segments);
    const float hx = width / 2;
    auto ring = [&](int i, float x) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return Vector3{c.x + x, c.y + radius * std::sin(a), c.z + radius * std::cos(a)};
    };
    for (int i = 0; i < segments; ++i) {
        // Angles run from +z towards +y, 45 degrees a step with 8 segments. The +x cap takes r1
        // before r0 and the -x cap l0 before l1, so both face outwards.
        const Vector3 l0 = ring(i, -hx), l1 = ring(i + 1, -hx), r0 = ring(i, hx), r1 = ring(i + 1, hx);
        AddQuad(l0, r0, r1, l1, side);
        AddTriangle({c.x + hx, c.y, c.z}, r1, r0, cap);
        AddTriangle({c.x - hx, c.y, c.z}, l0, l1, cap);
    }
}

void Mesh::Append(const Mesh& other, const Vector3& offset) {
    // Taken before the copy: with 10 vertices already here, incoming index 2 becomes 12. other
    // must be a different mesh, as push_back may move the list being walked.
    const int base = static_cast<int>(positions.size());
    for (const Vector3& p : other.positions) positions.push_back(p + offset);
    for (Triangle t : other.triangles) {
        t.a += base;
        t.b += base;
        t.c += base;
        triangles.push_back(t);
    }
}

// Compares squared lengths and takes one root at the end; an empty mesh gives 0.
float Mesh::BoundingRadius() const {
    float r2 = 0;
    for (const Vector3& p : positions) r2 = std::max(r2, p.SqrMagnitude());
    return std::sqrt(r2);
}

}  // namespace engine
