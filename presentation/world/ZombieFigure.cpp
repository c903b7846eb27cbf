/*
 * Paints one zombie as a stack of flat rectangles standing on the feet position, spanned by the
 * renderer's billboard right vector and world up. Body parts go from legs to eyes, then the
 * optional arrow, then the optional bar. They share one depth, taken 1 m above the feet, and each
 * quad subtracts a small offset of its own so that overlapping pieces keep a fixed order. Nothing
 * is kept between calls: the pose follows entirely from the arguments.
 */
#include "presentation/world/ZombieFigure.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Vector3;

void ZombieFigure::Draw(engine::WorldRenderer& world, const Vector3& feet, float hpFraction, int variant,
                        float walkPhaseSec, bool showBar, float cursorAlpha) {
    const engine::Camera3D& cam = world.Camera();
    const auto projected = cam.Project(feet + Vector3{0, 1.0f, 0});
    // This test has to come before the depth is read, because projected may be empty. It also
    // spares an unseen zombie all lighting and quad work.
    if (!projected || !cam.MaySee(feet + Vector3{0, 1.0f, 0}, 1.5f)) return;
    const float depth = projected->depth;
    const Vector3 right = world.BillboardRight();
    const Vector3 up = Vector3::Up();
    const Vector3 toCamera = (cam.position - feet).Normalized();

    static const Color SKINS[] = {{0.45f, 0.6f, 0.38f}, {0.55f, 0.6f, 0.45f}, {0.4f, 0.5f, 0.42f}};
    static const Color SHIRTS[] = {{0.5f, 0.15f, 0.12f}, {0.25f, 0.3f, 0.5f}, {0.55f, 0.5f, 0.35f}, {0.3f, 0.3f, 0.3f}};
    static const Color TROUSERS[] = {{0.2f, 0.2f, 0.3f}, {0.28f, 0.22f, 0.15f}, {0.15f, 0.15f, 0.15f}};
    // Different divisors keep the three garments from changing in step. Variant 7 takes skin 1,
    // shirt 7 / 3 = 2 and trousers 7 / 5 = 1; variant -7 dresses the same.
    const int v = std::abs(variant);
    const Color skin = world.Lit(SKINS[v % 3], toCamera);
    const Color shirt = world.Lit(SHIRTS[(v / 3) % 4], toCamera);
    const Color trousers = world.Lit(TROUSERS[(v / 5) % 3], toCamera);

    // One part: a rectangle in the billboard plane, x and y in metres from the feet.
    int part = 0;
    auto rect = [&](float x0, float x1, float y0, float y1, const Color& c, float drawDepth) {
        const Vector3 a = feet + right * x0 + up * y0, b = feet + right * x1 + up * y0;
        const Vector3 cc = feet + right * x1 + up * y1, d = feet + right * x0 + up * y1;
        // The counter part gives each rectangle a depth 0.001 below the one before, so call order
        // is paint order: the shirt covers the leg tops and the eyes stay in front of the head.
        // Moving a rect call changes what covers what.
        world.DrawQuad(a, b, cc, d, c, engine::WorldRenderer::Layer::Objects, drawDepth - 0.001f * part++);
    };
    // A stride takes about 1.05 s (2 pi / 6). Adding v shifts the phase, so zombies of different
    // variants do not march together. The legs use opposite signs and cross in the middle.
    const float swing = 0.12f * std::sin(walkPhaseSec * 6.0f + static_cast<float>(v));
    rect(-0.28f + swing, -0.06f + swing, 0.0f, 0.85f, trousers, depth);
    rect(0.06f - swing, 0.28f - swing, 0.0f, 0.85f, trousers, depth);
    // Starts 5 cm below the top of the legs, so no gap opens at the waist.
    rect(-0.32f, 0.32f, 0.8f, 1.45f, shirt, depth);
    // Arms held out towards the road, drooping with the walk.
    const float droop = 0.05f * std::sin(walkPhaseSec * 3.0f + static_cast<float>(v));
    rect(-0.55f, -0.32f, 1.05f + droop, 1.4f + droop, skin, depth);
    rect(0.32f, 0.55f, 1.05f - droop, 1.4f - droop, skin, depth);
    rect(-0.18f, 0.18f, 1.45f, 1.8f, skin, depth);
    // Eyes: two dim red dots, readable at night.
    const Color eye{0.9f, 0.1f, 0.05f};
    rect(-0.11f, -0.04f, 1.62f, 1.68f, eye, depth);
    rect(0.04f, 0.11f, 1.62f, 1.68f, eye, depth);

    if (cursorAlpha > 0.0f) {
        // A yellow arrow pointing down at the head, big enough to find from the start line.
        const float a = std::clamp(cursorAlpha, 0.0f, 1.0f);
        const Color yellow{1.0f, 0.85f, 0.1f, a};
        const Vector3 tip = feet + up * 2.45f;
        const float w = 1.05f, headH = 1.05f, stemW = 0.4f, stemH = 1.2f;
        // The eight body quads end at offset 0.007 and the bar uses 0.018 and 0.019, so 0.02 and
        // 0.021 put the arrow ahead of both.
        const float d = depth - 0.02f;
        // Repeating the tip collapses the quad into a triangle, from a point at 2.45 m to a 2.1 m
        // wide edge at 3.5 m.
        world.DrawQuad(tip, tip, tip + right * w + up * headH, tip - right * w + up * headH, yellow,
                       engine::WorldRenderer::Layer::Objects, d, false);
        const Vector3 s0 = tip + up * headH;
        world.DrawQuad(s0 - right * stemW, s0 + right * stemW, s0 + right * stemW + up * stemH,
                       s0 - right * stemW + up * stemH, yellow, engine::WorldRenderer::Layer::Objects, d - 0.001f, false);
    }
    if (!showBar) return;
    // The hit-point bar hovers over the head; unfogged so it reads at any distance.
    const float f = std::clamp(hpFraction, 0.0f, 1.0f);
    const float halfW = 0.45f, y0 = 2.05f, y1 = 2.2f;
    const Vector3 base = feet + up * y0;
    auto barQuad = [&](float x0, float x1, const Color& c) {
        world.DrawQuad(base + right * x0, base + right * x1, base + right * x1 + up * (y1 - y0), base + right * x0 + up * (y1 - y0),
                       c, engine::WorldRenderer::Layer::Objects, depth - 0.01f - 0.001f * part++, false);
    };
    barQuad(-halfW - 0.04f, halfW + 0.04f, {0.05f, 0.05f, 0.05f, 0.85f});
    const Color fill = Color::Lerp({0.95f, 0.15f, 0.1f}, {0.2f, 0.9f, 0.2f}, f);
    // The left end stays fixed and the right end moves: f = 0.25 fills from -0.45 to -0.225. At
    // zero only the dark backing remains.
    if (f > 0) barQuad(-halfW, -halfW + 2 * halfW * f, fill);
}
