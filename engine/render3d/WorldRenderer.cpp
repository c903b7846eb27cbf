/*
 * Collects the faces of one frame as projected triangles, then fills them pass by pass. Begin
 * comes first: it stores the camera, the light and the values derived from them that every later
 * step reads, and empties the list. DrawMesh and DrawQuad bring corners into the camera's space,
 * ClipAndEmit cuts them at the near plane, and Emit fogs, projects and appends them to tris.
 * Rasterize sorts and fills that list without emptying it; End does the same into its own frame
 * and presents it.
 */
#include "engine/render3d/WorldRenderer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void WorldRenderer::Begin(const Camera3D& cam, const WorldLighting& light) {
    camera = cam;
    lighting = light;
    lightDir = light.lightDirection.Normalized();
    focal = camera.ScaleAtDepth(1.0f);
    camRight = camera.Right();
    camUp = camera.Up();
    camForward = camera.Forward();
    // Light and up are turned into the camera's space once, so DrawMesh can shade with view-space
    // normals directly. Lit takes world normals and so uses lightDir instead.
    lightView = {camRight.Dot(lightDir), camUp.Dot(lightDir), camForward.Dot(lightDir)};
    upView = {camRight.y, camUp.y, camForward.y};
    halfWidth = camera.viewportSize.x * 0.5f;
    halfHeight = camera.viewportSize.y * 0.5f;
    // Dropping the height keeps billboards level when the camera rolls. If the camera's right is
    // almost vertical nothing is left to normalise, and world right stands in.
    Vector3 right = camera.Right();
    right.y = 0;
    billboardRight = right.SqrMagnitude() > 1e-6f ? right.Normalized() : Vector3::Right();
    tris.clear();
}

WorldRenderer::Pass WorldRenderer::PassOf(Layer layer, bool billboard) {
    switch (layer) {
        case Layer::Ground: return Pass::Ground;
        case Layer::Overlay: return Pass::Overlay;
        case Layer::Objects: break;
    }
    // Billboards are see-through even at full alpha, so they are sorted by depth. DrawMesh passes
    // false and moves single faces over by their alpha.
    return billboard ? Pass::SeeThrough : Pass::Solid;
}

float WorldRenderer::FogAt(float depth) const {
    // With fog from 120 to 600, a depth of 360 gives 0.5. The floor on the span prevents a
    // division by zero when both distances are equal.
    const float span = std::max(1e-3f, lighting.fogEndM - lighting.fogStartM);
    return std::clamp((depth - lighting.fogStartM) / span, 0.0f, 1.0f);
}

Color WorldRenderer::Shade(const Color& base, const Vector3& n, const Vector3& light, const Vector3& up) const {
    // The light vector points the way the light travels, so a face looking straight into it has a
    // dot product of -1 and gets 1 here; faces turned away get 0.
    const float facing = std::max(0.0f, -n.Dot(light));
    // A little light from the sky dome above, so faces turned from the sun keep their shape.
    const float dome = 0.25f * (0.5f + 0.5f * n.Dot(up));
    // The dome adds 0.25 to a face looking up, 0.125 to a vertical one and 0 to one looking down.
    // Sums may pass 1 and are not clamped here; alpha is left alone because the pass depends on
    // it.
    return {base.r * (lighting.ambient.r + dome + lighting.lightColor.r * facing),
            base.g * (lighting.ambient.g + dome + lighting.lightColor.g * facing),
            base.b * (lighting.ambient.b + dome + lighting.lightColor.b * facing), base.a};
}

void WorldRenderer::DrawMesh(const Mesh& mesh, const Vector3& position, const Quaternion& rotation,
                             const Vector3& scale, const Color& tint, Layer layer) {
    // The largest axis keeps the sphere around a stretched mesh big enough, and fabs keeps a
    // mirrored scale from making the radius negative.
    const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (layer != Layer::Ground && !camera.MaySee(position, mesh.BoundingRadius() * maxScale)) return;
    // One matrix from the model's space to the camera's: the camera's axes applied to the
    // model's rotated, scaled axes; faces are then shaded with the light turned into view.
    const Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                             rotation * Vector3{0, 0, scale.z}};
    const Vector3 offset = position - camera.position;
    const Vector3 rowX{camRight.Dot(axes[0]), camRight.Dot(axes[1]), camRight.Dot(axes[2])};
    const Vector3 rowY{camUp.Dot(axes[0]), camUp.Dot(axes[1]), camUp.Dot(axes[2])};
    const Vector3 rowZ{camForward.Dot(axes[0]), camForward.Dot(axes[1]), camForward.Dot(axes[2])};
    const Vector3 move{camRight.Dot(offset), camUp.Dot(offset), camForward.Dot(offset)};
    const size_t n = mesh.positions.size();
    scratchView.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.positions[i];
        scratchView[i] = {rowX.Dot(p) + move.x, rowY.Dot(p) + move.y, rowZ.Dot(p) + move.z};
    }
    const float far = lighting.fogEndM;
    const Pass pass = PassOf(layer, false);
    for (const Mesh::Triangle& t : mesh.triangles) {
        const Vector3& va = scratchView[static_cast<size_t>(t.a)];
        const Vector3& vb = scratchView[static_cast<size_t>(t.b)];
        const Vector3& vc = scratchView[static_cast<size_t>(t.c)];
        // Only triangles wholly in front of the near plane's camera side go; one that straddles it
        // is cut in ClipAndEmit.
        if (va.z < camera.nearPlane && vb.z < camera.nearPlane && vc.z < camera.nearPlane) continue;
        // Past this depth every corner would be pure fog colour, so the face is left out and the
        // background shows there.
        if (va.z > far && vb.z > far && vc.z > far) continue;
        Vector3 viewNormal = (vb - va).Cross(vc - va);
        // The camera sits at the origin of view space, so va is also the line of sight to the
        // face. A normal pointing along it is a back; edge-on faces count as backs too.
        const bool away = viewNormal.Dot(va) >= 0;
        if (away && !mesh.doubleSided) continue;
        if (away) viewNormal = -viewNormal;  // the side of a double-sided face we see
        const Color color =
            t.emissive ? t.color * tint : Shade(t.color * tint, viewNormal.Normalized(), lightView, upView);
        const ViewVertex tri[3] = {{va, FogAt(va.z)}, {vb, FogAt(vb.z)}, {vc, FogAt(vc.z)}};
        // A solid face with alpha below 1 joins the see-through pass, while ground and overlay
        // faces keep theirs. The -1 asks Emit for the face's own mean depth.
        ClipAndEmit(tri, color, pass != Pass::Solid || color.a >= 1.0f ? pass : Pass::SeeThrough, -1.0f);
    }
}

void WorldRenderer::DrawQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                             const Color& color, Layer layer, float sortDepth, bool fogged) {
    // Corners must run round the outline, since the quad is split along the diagonal from a to c.
    const Vector3 v[4] = {camera.ToView(a), camera.ToView(b), camera.ToView(c), camera.ToView(d)};
    auto fog = [&](const Vector3& p) { return fogged ? FogAt(p.z) : 0.0f; };
    const ViewVertex t1[3] = {{v[0], fog(v[0])}, {v[1], fog(v[1])}, {v[2], fog(v[2])}};
    const ViewVertex t2[3] = {{v[0], fog(v[0])}, {v[2], fog(v[2])}, {v[3], fog(v[3])}};
    const Pass pass = PassOf(layer, true);
    ClipAndEmit(t1, color, pass, sortDepth);
    ClipAndEmit(t2, color, pass, sortDepth);
}

void WorldRenderer::ClipAndEmit(const ViewVertex (&tri)[3], const Color& color, Pass pass, float sortDepth) {
    const float nearZ = camera.nearPlane;
    int inside = 0;
    for (const ViewVertex& v : tri) inside += v.view.z >= nearZ ? 1 : 0;
    if (inside == 0) return;
    if (inside == 3) {
        Emit(tri, 3, color, pass, sortDepth);
        return;
    }
    // Cut the triangle at the near plane (one edge walk of Sutherland-Hodgman).
    ViewVertex poly[4];
    int count = 0;
    // One corner behind the plane leaves four corners and two behind leave three, so poly never
    // needs more than four.
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& p = tri[i];
        const ViewVertex& q = tri[(i + 1) % 3];
        const bool pIn = p.view.z >= nearZ, qIn = q.view.z >= nearZ;
        if (pIn) poly[count++] = p;
        if (pIn != qIn) {
            // With the plane at 0.5, p at 0.25 and q at 1.25, t is 0.25. The ends lie on different
            // sides, so the divisor is not zero.
            const float t = (nearZ - p.view.z) / (q.view.z - p.view.z);
            poly[count++] = {Vector3::Lerp(p.view, q.view, t), p.fog + (q.fog - p.fog) * t};
        }
    }
    Emit(poly, count, color, pass, sortDepth);
}

void WorldRenderer::Emit(const ViewVertex* poly, int count, const Color& color, Pass pass, float sortDepth) {
    RasterVertex corner[4];
    float depthSum = 0;
    for (int i = 0; i < count; ++i) {
        const ViewVertex& p = poly[i];
        Color c = Color::Lerp(color, lighting.fogColor, p.fog);
        // Fog changes the colour only; blending alpha too would change how see-through a distant
        // face is.
        c.a = color.a;
        // The camera's projection, relative to the viewport, with the focal length of Begin.
        const float invZ = 1.0f / p.view.z;
        // With halfWidth 640 and focal 1000, x = 2 at depth 10 lands at 840. The inverse depth is
        // passed on because it, unlike depth, varies linearly across the screen.
        corner[i] = RasterVertex{halfWidth + p.view.x * invZ * focal, halfHeight - p.view.y * invZ * focal, invZ, c};
        depthSum += p.view.z;
    }
    const float depth = sortDepth >= 0 ? sortDepth : depthSum / static_cast<float>(count);
    // Splits the polygon as a fan from corner 0: four corners give 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) {
        tris.push_back({{corner[0], corner[i], corner[i + 1]}, depth, pass, static_cast<int>(tris.size())});
    }
}

void WorldRenderer::Rasterize(FrameRasterizer& frame) {
    using Mode = FrameRasterizer::DepthMode;
    // Ground, solid and overlay keep their submission order; see-through faces go far to near.
    sortIndex.resize(tris.size());
    std::iota(sortIndex.begin(), sortIndex.end(), 0);
    // Passes are drawn in the order the Pass enumerators are declared, so reordering them changes
    // the picture. Stability keeps submission order wherever the comparison finds no difference.
    std::stable_sort(sortIndex.begin(), sortIndex.end(), [&](int ia, int ib) {
        const Tri& a = tris[static_cast<size_t>(ia)];
        const Tri& b = tris[static_cast<size_t>(ib)];
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == Pass::SeeThrough) return a.depth > b.depth;
        return false;
    });
    // See-through faces test depth without writing it, so they never hide each other.
    for (int i : sortIndex) {
        const Tri& t = tris[static_cast<size_t>(i)];
        // Nothing lies below the ground, so it is laid down in order and needs no depth.
        const Mode mode = t.pass == Pass::Solid        ? Mode::TestWrite
                          : t.pass == Pass::SeeThrough ? Mode::Test
                                                       : Mode::Ignore;
        frame.FillTriangle(t.v[0], t.v[1], t.v[2], mode);
    }
}

void WorldRenderer::End(Renderer& renderer) {
    // Adding 0.5 rounds to the nearest whole size: 719.6 becomes 720.
    ownFrame.Resize(static_cast<int>(camera.viewportSize.x + 0.5f), static_cast<int>(camera.viewportSize.y + 0.5f));
    ownFrame.Clear(Color::Clear());
    Rasterize(ownFrame);
    ownFrame.Present(renderer, camera.viewportOrigin, false);
}

}  // namespace engine
