#include "engine/render3d/SkyPainter.h"

#include "engine/render/Renderer.h"
#include "engine/render3d/FrameRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void SkyPainter::Quad(float x0, float y0, float x1, float y1, const Color& top, const Color& bottom) {
    const Vertex a{{x0, y0}, top, {}}, b{{x1, y0}, top, {}}, c{{x1, y1}, bottom, {}}, d{{x0, y1}, bottom, {}};
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

const std::vector<Vertex>& SkyPainter::Build(const Camera3D& cam, const SkyStyle& s) {
    vertices.clear();
    const float x0 = cam.viewportOrigin.x, y0 = cam.viewportOrigin.y;
    const float x1 = x0 + cam.viewportSize.x, y1 = y0 + cam.viewportSize.y;
    // Held one unit outside the viewport at most. At y0 - 1 every sky strip ends above the screen
    // and is skipped; at y1 + 1 the ground quad is skipped.
    const float horizon = std::clamp(cam.HorizonY(), y0 - 1.0f, y1 + 1.0f);
    // With a 720 high viewport at 0 and the horizon at 360, this is -360, so the screen's top edge
    // shows the middle of the gradient. The min keeps the gradient reaching the top edge when the
    // horizon is below the screen.
    const float skyTop = std::min(y0, horizon - cam.viewportSize.y);  // the gradient spans a screen above the horizon
    // Zenith to horizon in three steps so the colour bends towards the horizon glow.
    const float steps[4] = {0.0f, 0.55f, 0.85f, 1.0f};
    const float mixes[4] = {0.0f, 0.35f, 0.7f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float ya = skyTop + (horizon - skyTop) * steps[i];
        const float yb = skyTop + (horizon - skyTop) * steps[i + 1];
        if (yb < y0 || ya > y1) continue;
        Quad(x0, ya, x1, yb, Color::Lerp(s.zenith, s.horizon, mixes[i]), Color::Lerp(s.zenith, s.horizon, mixes[i + 1]));
    }
    if (horizon < y1) Quad(x0, horizon, x1, y1, s.horizon, s.ground);

    // Stars: a fixed scatter over the upper sky, fainter near the horizon.
    std::uint32_t seed = 12345;
    // Yields 24 bits scaled to [0, 1). Each star draws four numbers in a fixed order, so an extra
    // call here would move every later star.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < s.starCount; ++i) {
        const float x = x0 + next() * (x1 - x0);
        const float y = y0 + next() * std::max(0.0f, horizon - y0) * 0.9f;
        const float size = 1.0f + 2.0f * next();
        // Runs from 1 at the top edge to about 0.1 at the lowest star; the max avoids dividing by
        // zero when no sky is in view.
        const float fade = 1.0f - (y - y0) / std::max(1.0f, horizon - y0);
        const Color c = Color::White().WithAlpha(0.4f + 0.6f * fade * next());
        Quad(x, y, x + size, y + size, c, c);
    }
    // Cloud bands: soft strips above the horizon, thicker and lower towards it.
    for (int i = 0; i < s.cloudBands; ++i) {
        // Three bands give f = 0.25, 0.5, 0.75, and h = 48, 38, 28.
        const float f = static_cast<float>(i + 1) / static_cast<float>(s.cloudBands + 1);
        const float yc = horizon - (horizon - skyTop) * 0.5f * f;
        const float h = 18.0f + 40.0f * (1.0f - f);
        const Color mid = s.cloudColor;
        Quad(x0, yc - h, x1, yc, mid.WithAlpha(0.0f), mid);
        Quad(x0, yc, x1, yc + h * 0.6f, mid, mid.WithAlpha(0.0f));
    }
    // The disc and its glow, as fans round the projected direction.
    if (s.hasDisc) {
        // Only the rotation is undone: the disc is a direction, so moving the camera never shifts
        // it.
        const Vector3 view = cam.rotation.Inverse() * s.discDirection.Normalized();
        if (view.z > 0.05f) {
            const Vector2 c = cam.ViewToScreen(view);
            const float pxPerRad = cam.ScaleAtDepth(1.0f);
            // The angle's tangent times the scale at depth 1: 3 degrees at a scale of 1000 gives
            // about 52.
            const float r = std::tan(s.discRadiusDeg * std::numbers::pi_v<float> / 180.0f) * pxPerRad;
            const int seg = 24;
            auto fan = [&](float radius, const Color& centre, const Color& rim) {
                for (int k = 0; k < seg; ++k) {
                    const float a0 = 2.0f * std::numbers::pi_v<float> * k / seg;
                    const float a1 = 2.0f * std::numbers::pi_v<float> * (k + 1) / seg;
                    vertices.push_back({c, centre, {}});
                    vertices.push_back({{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)}, rim, {}});
                    vertices.push_back({{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, rim, {}});
                }
            };
            fan(r * 5.0f, s.glowColor, s.glowColor.WithAlpha(0.0f));
            fan(r, s.discColor, s.discColor);
        }
    }
    return vertices;
}

void SkyPainter::Draw(Renderer& renderer, const Camera3D& camera, const SkyStyle& style) {
    const auto& v = Build(camera, style);
    if (!v.empty()) renderer.DrawGeometry(v);
}

void SkyPainter::Paint(FrameRasterizer& frame, const Camera3D& camera, const SkyStyle& style) {
    const Painted wanted{camera.rotation, camera.fieldOfViewDeg, camera.viewportSize, style};
    if (wanted == painted && frame.RestoreBackground(keptBackground)) return;
    const auto& v = Build(camera, style);
    // Painted whole, hidden pixels too: the picture may be kept for frames that hide others.
    const FrameRasterizer::PaintEverything whole(frame);
    auto corner = [&](const Vertex& p) {
        return RasterVertex{p.position.x - camera.viewportOrigin.x, p.position.y - camera.viewportOrigin.y, 0.0f, p.color};
    };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        frame.FillTriangle(corner(v[i]), corner(v[i + 1]), corner(v[i + 2]), FrameRasterizer::DepthMode::Ignore);
    }
    // Kept only once the view has held for two frames: a swinging camera would pay for a
    // copy it never uses.
    keptBackground = wanted == painted ? frame.KeepBackground() : 0;
    painted = wanted;
}

}  // namespace engine
