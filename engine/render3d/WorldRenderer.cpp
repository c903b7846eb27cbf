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
    Vector3 right = camera.Right();
    right.y = 0;
    billboardRight = right.SqrMagnitude() > 1e-6f ? right.Normalized() : Vector3::Right();
    tris.clear();
}

float WorldRenderer::FogAt(float depth) const {
    const float span = std::max(1e-3f, lighting.fogEndM - lighting.fogStartM);
    return std::clamp((depth - lighting.fogStartM) / span, 0.0f, 1.0f);
}

Color WorldRenderer::Shade(const Color& base, const Vector3& n, bool emissive) const {
    if (emissive) return base;
    const float facing = std::max(0.0f, -n.Dot(lightDir));
    // A little light from the sky dome above, so faces turned from the sun keep their shape.
    const float dome = 0.25f * (0.5f + 0.5f * n.y);
    return {base.r * (lighting.ambient.r + dome + lighting.lightColor.r * facing),
            base.g * (lighting.ambient.g + dome + lighting.lightColor.g * facing),
            base.b * (lighting.ambient.b + dome + lighting.lightColor.b * facing), base.a};
}

void WorldRenderer::DrawMesh(const Mesh& mesh, const Vector3& position, const Quaternion& rotation,
                             const Vector3& scale, const Color& tint, Layer layer) {
    const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (layer != Layer::Ground && !camera.MaySee(position, mesh.BoundingRadius() * maxScale)) return;
    const size_t n = mesh.positions.size();
    scratchWorld.resize(n);
    scratchView.resize(n);
    for (size_t i = 0; i < n; ++i) {
        scratchWorld[i] = position + rotation * mesh.positions[i].Scaled(scale);
        scratchView[i] = camera.ToView(scratchWorld[i]);
    }
    const float far = lighting.fogEndM;
    for (const Mesh::Triangle& t : mesh.triangles) {
        const Vector3& va = scratchView[static_cast<size_t>(t.a)];
        const Vector3& vb = scratchView[static_cast<size_t>(t.b)];
        const Vector3& vc = scratchView[static_cast<size_t>(t.c)];
        if (va.z < camera.nearPlane && vb.z < camera.nearPlane && vc.z < camera.nearPlane) continue;
        if (va.z > far && vb.z > far && vc.z > far) continue;
        const Vector3 viewNormal = (vb - va).Cross(vc - va);
        if (!mesh.doubleSided && viewNormal.Dot(va) >= 0) continue;  // facing away
        const Vector3& wa = scratchWorld[static_cast<size_t>(t.a)];
        Vector3 worldNormal = (scratchWorld[static_cast<size_t>(t.b)] - wa).Cross(scratchWorld[static_cast<size_t>(t.c)] - wa).Normalized();
        if (mesh.doubleSided && viewNormal.Dot(va) >= 0) worldNormal = -worldNormal;
        const Color color = Shade(t.color * tint, worldNormal, t.emissive);
        const ViewVertex tri[3] = {{va, FogAt(va.z)}, {vb, FogAt(vb.z)}, {vc, FogAt(vc.z)}};
        ClipAndEmit(tri, color, layer, -1.0f);
    }
}

void WorldRenderer::DrawQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                             const Color& color, Layer layer, float sortDepth, bool fogged) {
    const Vector3 v[4] = {camera.ToView(a), camera.ToView(b), camera.ToView(c), camera.ToView(d)};
    auto fog = [&](const Vector3& p) { return fogged ? FogAt(p.z) : 0.0f; };
    const ViewVertex t1[3] = {{v[0], fog(v[0])}, {v[1], fog(v[1])}, {v[2], fog(v[2])}};
    const ViewVertex t2[3] = {{v[0], fog(v[0])}, {v[2], fog(v[2])}, {v[3], fog(v[3])}};
    ClipAndEmit(t1, color, layer, sortDepth);
    ClipAndEmit(t2, color, layer, sortDepth);
}

void WorldRenderer::ClipAndEmit(const ViewVertex (&tri)[3], const Color& color, Layer layer, float sortDepth) {
    const float nearZ = camera.nearPlane;
    int inside = 0;
    for (const ViewVertex& v : tri) inside += v.view.z >= nearZ ? 1 : 0;
    if (inside == 0) return;
    if (inside == 3) {
        Emit(tri, 3, color, layer, sortDepth);
        return;
    }
    // Cut the triangle at the near plane (one edge walk of Sutherland-Hodgman).
    ViewVertex poly[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& p = tri[i];
        const ViewVertex& q = tri[(i + 1) % 3];
        const bool pIn = p.view.z >= nearZ, qIn = q.view.z >= nearZ;
        if (pIn) poly[count++] = p;
        if (pIn != qIn) {
            const float t = (nearZ - p.view.z) / (q.view.z - p.view.z);
            poly[count++] = {Vector3::Lerp(p.view, q.view, t), p.fog + (q.fog - p.fog) * t};
        }
    }
    Emit(poly, count, color, layer, sortDepth);
}

void WorldRenderer::Emit(const ViewVertex* poly, int count, const Color& color, Layer layer, float sortDepth) {
    Vertex screen[4];
    float depthSum = 0;
    for (int i = 0; i < count; ++i) {
        const ViewVertex& p = poly[i];
        Color c = Color::Lerp(color, lighting.fogColor, p.fog);
        c.a = color.a;
        screen[i] = Vertex{camera.ViewToScreen(p.view), c, {}};
        depthSum += p.view.z;
    }
    const float depth = sortDepth >= 0 ? sortDepth : depthSum / static_cast<float>(count);
    for (int i = 1; i + 1 < count; ++i) {
        tris.push_back({{screen[0], screen[i], screen[i + 1]}, depth, static_cast<int>(layer), static_cast<int>(tris.size())});
    }
}

std::span<const Vertex> WorldRenderer::BuildVertices() {
    sortIndex.resize(tris.size());
    std::iota(sortIndex.begin(), sortIndex.end(), 0);
    std::sort(sortIndex.begin(), sortIndex.end(), [&](int ia, int ib) {
        const Tri& a = tris[static_cast<size_t>(ia)];
        const Tri& b = tris[static_cast<size_t>(ib)];
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.layer == static_cast<int>(Layer::Ground) || a.depth == b.depth) return a.order < b.order;
        return a.depth > b.depth;
    });
    vertices.clear();
    vertices.reserve(tris.size() * 3);
    for (int i : sortIndex) {
        const Tri& t = tris[static_cast<size_t>(i)];
        vertices.insert(vertices.end(), t.v, t.v + 3);
    }
    return vertices;
}

void WorldRenderer::End(Renderer& renderer) {
    const std::span<const Vertex> v = BuildVertices();
    if (!v.empty()) renderer.DrawGeometry(v);
}

}  // namespace engine
