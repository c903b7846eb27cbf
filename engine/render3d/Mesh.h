#pragma once
// Mesh: a low-poly model made of flat-coloured triangles, in the model's own space (metres,
// +z forward, +y up). Vehicles, scenery and road pieces are built once into meshes and then
// drawn at many poses. Triangles wind counter-clockwise seen from outside; the renderer
// drops back faces unless the mesh is double-sided (flat signs, tape). The outward normal of
// a triangle a-b-c is (b - a) × (c - a).

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct Mesh {
    struct Triangle {
        int a, b, c;     // indices into positions
        Color color;
        bool emissive = false;  // lamps and lights: not shaded, not fogged as much
    };
    std::vector<Vector3> positions;
    std::vector<Triangle> triangles;
    bool doubleSided = false;

    int AddVertex(const Vector3& p) {
        positions.push_back(p);
        return static_cast<int>(positions.size()) - 1;
    }
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color, bool emissive = false);
    // A quad a-b-c-d (counter-clockwise from the visible side) as two triangles.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                 bool emissive = false);
    // An axis-aligned box by its centre and full size; top and bottom may be shrunk towards
    // the centre (topInset, metres on x and z) for tapered cabins and bonnets.
    void AddBox(const Vector3& center, const Vector3& size, const Color& color, float topInsetX = 0.0f,
                float topInsetZ = 0.0f);
    // A cylinder along x (a wheel), by centre, radius, width and segment count.
    void AddCylinderX(const Vector3& center, float radius, float width, int segments, const Color& side,
                      const Color& cap);
    // Another mesh moved by offset, appended.
    void Append(const Mesh& other, const Vector3& offset = {});
    // The radius of a sphere round the origin that holds every vertex (for culling).
    float BoundingRadius() const;
};

}  // namespace engine
