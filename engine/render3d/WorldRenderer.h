#pragma once
// WorldRenderer: draws one frame of the 3D world through the canvas renderer's triangles.
// Between Begin and End callers submit meshes at poses and camera-facing quads; End lights
// each face (ambient + one light), fogs it by distance, clips it at the near plane, drops
// back faces, sorts everything far to near and hands the lot to Renderer::DrawGeometry in
// one batch. Ground pieces (road, verges, markings) form their own layer, drawn first in the
// order submitted: nothing lies below them, so sorting them against cars would only let a
// long road strip paint over the buildings beside it.
//
// Owned by the view that draws (the chase view, the thumbnail tool); its buffers are reused
// from frame to frame, so a steady scene allocates nothing.

#include "engine/math/Quaternion.h"
#include "engine/render/Vertex.h"
#include "engine/render3d/Camera3D.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/WorldLighting.h"

#include <span>
#include <vector>

namespace engine {

class Renderer;

class WorldRenderer {
public:
    enum class Layer { Ground, Objects, Overlay };

    void Begin(const Camera3D& camera, const WorldLighting& lighting);

    // A mesh at a pose; tint multiplies every face colour (hit flashes, thumbnails).
    void DrawMesh(const Mesh& mesh, const Vector3& position, const Quaternion& rotation = {},
                  const Vector3& scale = Vector3::One(), const Color& tint = Color::White(),
                  Layer layer = Layer::Objects);
    // A flat quad given by its world corners, visible from both sides, unlit (billboards,
    // particles, hit-point bars). sortDepth, when >= 0, replaces the quad's own depth so the
    // parts of one billboard keep their order (the bar over the body).
    void DrawQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                  Layer layer = Layer::Objects, float sortDepth = -1.0f, bool fogged = true);

    // Sorts and returns the frame's triangles as canvas vertices (three per triangle), ground
    // first, then objects far to near, then the overlay. End() draws exactly these.
    std::span<const Vertex> BuildVertices();
    void End(Renderer& renderer);

    // A colour lit as a face with that world normal would be (for flat billboards that
    // should sit in the same light as the meshes around them).
    Color Lit(const Color& base, const Vector3& normal) const { return Shade(base, normal.Normalized(), false); }

    int SubmittedTriangles() const { return static_cast<int>(tris.size()); }
    const Camera3D& Camera() const { return camera; }
    // Unit vectors that face the camera: right, and up (world up for upright billboards).
    Vector3 BillboardRight() const { return billboardRight; }

private:
    struct Tri {
        Vertex v[3];
        float depth;  // view depth used for sorting, m
        int layer;
        int order;    // submission order: keeps ground pieces and equal depths stable
    };
    struct ViewVertex {
        Vector3 view;
        float fog;
    };
    void Emit(const ViewVertex* poly, int count, const Color& color, Layer layer, float sortDepth);
    void ClipAndEmit(const ViewVertex (&tri)[3], const Color& color, Layer layer, float sortDepth);
    float FogAt(float depth) const;
    Color Shade(const Color& base, const Vector3& worldNormal, bool emissive) const;

    Camera3D camera;
    WorldLighting lighting;
    Vector3 lightDir;
    Vector3 billboardRight;
    std::vector<Tri> tris;
    std::vector<Vector3> scratchView;
    std::vector<Vector3> scratchWorld;
    std::vector<int> sortIndex;
    std::vector<Vertex> vertices;
};

}  // namespace engine
