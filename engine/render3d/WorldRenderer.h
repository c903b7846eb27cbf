#pragma once
// WorldRenderer: draws one frame of the 3D world into a FrameRasterizer. Between Begin and
// Rasterize (or End) callers submit meshes at poses and camera-facing quads; each face is lit
// (ambient + one light), fogged by distance, clipped at the near plane and dropped when it
// turns its back. Then, in four passes:
//   - ground pieces (road, verges, markings) in the order submitted, each over the last:
//     nothing lies below them, and a marking 1 cm above the asphalt must win however far
//     away it is;
//   - solid faces against the depth buffer, so windows on walls, doors and lamp heads show
//     whole whatever their triangles' average depths say;
//   - see-through quads (billboards, bars, particles, trails) far to near, hidden behind
//     solid faces but blended over each other in painter's order;
//   - the overlay, over everything.
//
// Owned by the view that draws (the chase view, the thumbnail tool); its buffers are reused
// from frame to frame, so a steady scene allocates nothing.

#include "engine/math/Quaternion.h"
#include "engine/render3d/Camera3D.h"
#include "engine/render3d/FrameRasterizer.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/WorldLighting.h"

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

    // Fills the frame's triangles into frame, over what it holds (a sky, or a cleared
    // background). Corners are placed relative to the camera's viewport origin.
    void Rasterize(FrameRasterizer& frame);
    // Rasterizes over a transparent background of the viewport's size and draws the picture
    // blended at the viewport (the thumbnails: a car on nothing).
    void End(Renderer& renderer);

    // A colour lit as a face with that world normal would be (for flat billboards that
    // should sit in the same light as the meshes around them).
    Color Lit(const Color& base, const Vector3& normal) const {
        return Shade(base, normal.Normalized(), lightDir, Vector3::Up());
    }

    int SubmittedTriangles() const { return static_cast<int>(tris.size()); }
    const Camera3D& Camera() const { return camera; }
    // Unit vectors that face the camera: right, and up (world up for upright billboards).
    Vector3 BillboardRight() const { return billboardRight; }

private:
    enum class Pass { Ground, Solid, SeeThrough, Overlay };
    struct Tri {
        RasterVertex v[3];
        float depth;  // view depth used for sorting see-through faces, m
        Pass pass;
        int order;    // submission order: keeps ground pieces and equal depths stable
    };
    struct ViewVertex {
        Vector3 view;
        float fog;
    };
    void Emit(const ViewVertex* poly, int count, const Color& color, Pass pass, float sortDepth);
    void ClipAndEmit(const ViewVertex (&tri)[3], const Color& color, Pass pass, float sortDepth);
    static Pass PassOf(Layer layer, bool billboard);
    float FogAt(float depth) const;
    // A face of unit normal n lit by a light travelling along light, with up the sky's
    // direction, all in one space (world, or the camera's).
    Color Shade(const Color& base, const Vector3& n, const Vector3& light, const Vector3& up) const;

    Camera3D camera;
    WorldLighting lighting;
    Vector3 lightDir;
    Vector3 camRight, camUp, camForward;  // the camera's axes, world
    Vector3 lightView;                    // the light's direction in the camera's space
    Vector3 upView;                       // world up in the camera's space
    float focal = 1.0f;       // canvas units at depth 1
    float halfWidth = 0.0f;   // canvas units
    float halfHeight = 0.0f;  // canvas units
    Vector3 billboardRight;
    std::vector<Tri> tris;
    std::vector<Vector3> scratchView;
    std::vector<int> sortIndex;
    FrameRasterizer ownFrame;  // End's picture
};

}  // namespace engine
