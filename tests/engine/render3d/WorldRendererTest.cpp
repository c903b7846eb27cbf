// The chase view's 3D core without a window: projection, culling, near-plane clipping, the
// frame buffer's fill rules and depth test, and the passes that settle what covers what.

#include "engine/render3d/Camera3D.h"
#include "engine/render3d/FrameRasterizer.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/SkyPainter.h"
#include "engine/render3d/WorldRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using engine::Camera3D;
using engine::Color;
using engine::FrameRasterizer;
using engine::Pixel;
using engine::RasterVertex;
using engine::Quaternion;
using engine::Vector3;

Camera3D LookingDownTheTrack(float pitchDeg = 0.0f) {
    Camera3D cam;
    cam.position = {14.0f, 2.0f, -10.0f};
    cam.rotation = Quaternion::Euler(pitchDeg, 0.0f, 0.0f);
    cam.fieldOfViewDeg = 60.0f;
    return cam;
}

TEST(Camera3D, ProjectsAheadToTheCentreRightToTheRightUpUpAndBehindToNothing) {
    const Camera3D cam = LookingDownTheTrack();
    const auto ahead = cam.Project({14.0f, 2.0f, 10.0f});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->screen.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead->screen.y, 360.0f, 1e-3f);
    EXPECT_NEAR(ahead->depth, 20.0f, 1e-4f);

    const auto right = cam.Project({16.0f, 2.0f, 10.0f});
    const auto up = cam.Project({14.0f, 3.0f, 10.0f});
    ASSERT_TRUE(right && up);
    EXPECT_GT(right->screen.x, 640.0f);
    EXPECT_LT(up->screen.y, 360.0f) << "canvas y grows downwards";
    // At 60° vertical field of view, a point at 30° above the axis sits on the top edge.
    const auto edge = cam.Project({14.0f, 2.0f + 20.0f * std::tan(30.0f * 3.14159265f / 180.0f), 10.0f});
    EXPECT_NEAR(edge->screen.y, 0.0f, 0.05f);

    EXPECT_FALSE(cam.Project({14.0f, 2.0f, -20.0f}));
    EXPECT_FALSE(cam.Project({14.0f, 2.0f, -9.9f})) << "closer than the near plane";
}

TEST(Camera3D, PitchingDownRaisesTheHorizonOffTheCentre) {
    EXPECT_NEAR(LookingDownTheTrack(0.0f).HorizonY(), 360.0f, 1e-3f);
    // Positive pitch about +x turns the view towards the ground: the horizon climbs the screen.
    EXPECT_LT(LookingDownTheTrack(20.0f).HorizonY(), 360.0f);
    EXPECT_FALSE(LookingDownTheTrack().MaySee({14.0f, 2.0f, -30.0f}, 1.0f));
    EXPECT_FALSE(LookingDownTheTrack().MaySee({200.0f, 2.0f, 10.0f}, 1.0f));
    EXPECT_TRUE(LookingDownTheTrack().MaySee({14.0f, 2.0f, 100.0f}, 1.0f));
}

engine::Mesh Cube(const Color& c) {
    engine::Mesh m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, c);
    return m;
}

TEST(WorldRenderer, DropsFacesTurnedAwayFromTheCamera) {
    engine::WorldRenderer world;
    world.Begin(LookingDownTheTrack(), {});
    world.DrawMesh(Cube(Color::White()), {14.0f, 2.0f, 10.0f});
    // Straight on, only the face towards the camera is seen.
    EXPECT_EQ(world.SubmittedTriangles(), 2);

    world.Begin(LookingDownTheTrack(), {});
    world.DrawMesh(Cube(Color::White()), {16.0f, 0.0f, 10.0f});
    EXPECT_EQ(world.SubmittedTriangles(), 6) << "front, top and the side facing the camera";
}

// The world drawn into a small frame over a black background, lit flat (faces keep their
// own colours) and without fog unless asked.
engine::WorldLighting FlatLight() {
    engine::WorldLighting flat;
    flat.ambient = {0.75f, 0.75f, 0.75f};  // plus the dome's 0.25 on upward faces
    flat.lightColor = {0, 0, 0};
    flat.fogStartM = 1000;
    flat.fogEndM = 2000;
    return flat;
}

struct Shot {
    FrameRasterizer frame;
    const Pixel& At(int x, int y) const { return frame.Pixels().At(x, y); }
};

void Render(Shot& shot, engine::WorldRenderer& world) {
    const Camera3D& cam = world.Camera();
    shot.frame.Resize(static_cast<int>(cam.viewportSize.x), static_cast<int>(cam.viewportSize.y));
    shot.frame.Clear(Color::Black());
    world.Rasterize(shot.frame);
}

bool Near(const Pixel& p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST(FrameRasterizer, FillsPixelCentresOnceSoSplitQuadsShowNoSeam) {
    // Two triangles of one quad, half see-through: a pixel on the shared diagonal blended
    // twice (or skipped) would show as a line across every window and sign.
    struct Case {
        float x0, y0, x1, y1;
        int covered;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 10.0f, 10.0f, 100},  // exact pixel edges
        {0.5f, 0.5f, 10.5f, 3.5f, 30},    // edges through pixel centres: top-left rule
        {-5.0f, -5.0f, 3.0f, 2.0f, 6},    // clipped at the frame's corner
        {2.2f, 2.2f, 2.4f, 2.4f, 0},      // between centres: nothing
    };
    for (const Case& c : cases) {
        FrameRasterizer frame;
        frame.Resize(16, 16);
        frame.Clear(Color::Black());
        const Color half{1.0f, 1.0f, 1.0f, 0.5f};
        const RasterVertex a{c.x0, c.y0, 0, half}, b{c.x1, c.y0, 0, half}, cc{c.x1, c.y1, 0, half}, d{c.x0, c.y1, 0, half};
        frame.FillTriangle(a, b, cc, FrameRasterizer::DepthMode::Ignore);
        frame.FillTriangle(a, cc, d, FrameRasterizer::DepthMode::Ignore);
        int covered = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Pixel& p = frame.Pixels().At(x, y);
                if (p.r == 0) continue;
                ++covered;
                EXPECT_NEAR(p.r, 128, 1) << "pixel " << x << "," << y << " filled twice or blended wrongly";
            }
        EXPECT_EQ(covered, c.covered) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(FrameRasterizer, NearerFacesWinInEitherOrderAndSeeThroughOnesBlendWithoutHiding) {
    const Color red{1, 0, 0}, blue{0, 0, 1};
    auto square = [](float invDepth, const Color& c, float x0 = 0, float x1 = 8) {
        return std::array<RasterVertex, 4>{RasterVertex{x0, 0, invDepth, c}, RasterVertex{x1, 0, invDepth, c},
                                           RasterVertex{x1, 8, invDepth, c}, RasterVertex{x0, 8, invDepth, c}};
    };
    auto fill = [](FrameRasterizer& f, const std::array<RasterVertex, 4>& q, FrameRasterizer::DepthMode m) {
        f.FillTriangle(q[0], q[1], q[2], m);
        f.FillTriangle(q[0], q[2], q[3], m);
    };
    for (bool nearFirst : {true, false}) {
        FrameRasterizer f;
        f.Resize(8, 8);
        f.Clear(Color::Black());
        const auto nearRed = square(1.0f / 5.0f, red), farBlue = square(1.0f / 50.0f, blue);
        fill(f, nearFirst ? nearRed : farBlue, FrameRasterizer::DepthMode::TestWrite);
        fill(f, nearFirst ? farBlue : nearRed, FrameRasterizer::DepthMode::TestWrite);
        EXPECT_EQ(f.Pixels().At(4, 4), (Pixel{255, 0, 0, 255})) << (nearFirst ? "near first" : "far first");
        EXPECT_NEAR(f.InvDepthAt(4, 4), 0.2f, 1e-6f);
        // A see-through face behind the red one stays hidden; one in front blends and keeps
        // the depth of the solid face for what comes later.
        fill(f, square(1.0f / 10.0f, blue.WithAlpha(0.5f), 0, 4), FrameRasterizer::DepthMode::Test);
        fill(f, square(1.0f / 2.0f, blue.WithAlpha(0.5f), 4, 8), FrameRasterizer::DepthMode::Test);
        EXPECT_EQ(f.Pixels().At(1, 4), (Pixel{255, 0, 0, 255}));
        EXPECT_NEAR(f.Pixels().At(6, 4).r, 128, 1);
        EXPECT_NEAR(f.Pixels().At(6, 4).b, 128, 1);
        EXPECT_NEAR(f.InvDepthAt(6, 4), 0.2f, 1e-6f);
    }
}

TEST(FrameRasterizer, BlendsOverATransparentBackgroundWithoutDarkening) {
    FrameRasterizer f;
    f.Resize(4, 4);
    f.Clear(Color::Clear());
    const Color c{1.0f, 0.5f, 0.0f, 0.5f};
    f.FillTriangle({0, 0, 0, c}, {4, 0, 0, c}, {4, 4, 0, c}, FrameRasterizer::DepthMode::Ignore);
    const Pixel& p = f.Pixels().At(3, 1);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_NEAR(p.a, 128, 1) << "a thumbnail's edges stay see-through, not black";
}

TEST(FrameRasterizer, DrawsTheSamePictureInTheScreensByteOrder) {
    // Shaded, flat, depth-tested (spans of odd widths, so both the four-at-a-time part and
    // the rest run), see-through and blended faces, drawn once into the own picture and once
    // into memory laid out B, G, R, A with a wider row pitch, as a locked texture may be.
    const int w = 23, h = 17, pitch = 29;
    auto draw = [](FrameRasterizer& f) {
        using Mode = FrameRasterizer::DepthMode;
        f.Clear(Color(0.3f, 0.5f, 0.7f));
        f.FillTriangle({0, 0, 0, Color(1, 0, 0)}, {23, 0, 0, Color(0, 1, 0)}, {0, 17, 0, Color(0, 0, 1)}, Mode::Ignore);
        const Color orange(1.0f, 0.6f, 0.1f), teal(0.1f, 0.7f, 0.6f);
        f.FillTriangle({1, 1, 0.1f, orange}, {22, 3, 0.1f, orange}, {5, 16, 0.1f, orange}, Mode::TestWrite);
        f.FillTriangle({0, 8, 0.05f, teal}, {23, 2, 0.3f, teal}, {20, 17, 0.2f, teal}, Mode::TestWrite);
        f.FillTriangle({3, 0, 0.5f, Color(1, 1, 1, 0.4f)}, {19, 9, 0.02f, Color(0, 0, 0, 0.8f)}, {2, 15, 0.3f, Color(1, 0, 1, 0.6f)},
                       Mode::Test);
        f.FillTriangle({10, 4, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)}, {21, 12, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)},
                       {8, 14, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)}, Mode::Ignore);
    };
    FrameRasterizer own;
    own.Resize(w, h);
    draw(own);

    std::vector<Pixel> memory(static_cast<size_t>(pitch) * h, Pixel{1, 2, 3, 4});
    FrameRasterizer other;
    other.Resize(w, h);
    other.DrawInto(memory.data(), pitch, engine::PixelLayout::Bgra());
    draw(other);

    int distinct = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const Pixel& got = memory[static_cast<size_t>(y) * pitch + x];
            if (x >= w) {
                EXPECT_EQ(got, (Pixel{1, 2, 3, 4})) << "wrote past the row at " << x << "," << y;
                continue;
            }
            const Pixel& want = own.Pixels().At(x, y);
            EXPECT_EQ((Pixel{got.b, got.g, got.r, got.a}), want) << "at " << x << "," << y;
            if (!(want == own.Pixels().At(0, 0))) ++distinct;
        }
    }
    EXPECT_GT(distinct, w * h / 2) << "the picture should be busy enough to show a mix-up";
}

// Pixels hidden under what will cover them are left alone, and every other pixel comes out
// exactly as with nothing hidden: each kind of span (flat, flat depth-tested, a colour per
// row, shaded, see-through) cut around hidden runs of every shape (inside a span, over its
// ends, two in a row, one pixel wide), over a background painted whole and kept, and over
// that background put back around what is hidden.
TEST(FrameRasterizer, HiddenPixelsAreLeftAloneAndTheRestFilledAsWithNothingHidden) {
    using Mode = FrameRasterizer::DepthMode;
    const int w = 41, h = 29;
    const std::vector<engine::PixelArea> hidden = {{5, 3, 7, 9}, {14, 3, 1, 20}, {30, 0, 20, 6}, {-4, 20, 12, 30},
                                                   {16, 10, 9, 4}, {20, 12, 9, 5}};
    const Color orange(1.0f, 0.6f, 0.1f), teal(0.1f, 0.7f, 0.6f);
    auto background = [&](FrameRasterizer& f) {
        f.FillTriangle({0, 0, 0, Color(1, 0, 0)}, {41, 0, 0, Color(0, 1, 0)}, {0, 29, 0, Color(0, 0, 1)}, Mode::Ignore);
        f.FillTriangle({41, 0, 0, teal}, {41, 29, 0, teal}, {0, 29, 0, orange}, Mode::Ignore);
    };
    auto objects = [&](FrameRasterizer& f) {
        f.ClearDepth();
        f.FillTriangle({0, 14, 0, Color(0.3f, 0.3f, 0.3f)}, {41, 12, 0, Color(0.8f, 0.5f, 0.2f)},
                       {20, 29, 0, Color(0.1f, 0.6f, 0.9f)}, Mode::Ignore);  // shaded ground
        f.FillTriangle({1, 1, 0.1f, orange}, {40, 3, 0.1f, orange}, {5, 28, 0.1f, orange}, Mode::TestWrite);
        f.FillTriangle({0, 8, 0.05f, teal}, {41, 2, 0.3f, teal}, {36, 29, 0.2f, teal}, Mode::TestWrite);
        f.FillTriangle({2, 2, 0.4f, Color(0.2f, 0.9f, 0.3f)}, {39, 2, 0.4f, Color(0.2f, 0.9f, 0.3f)},
                       {20, 27, 0.4f, Color(0.9f, 0.2f, 0.3f)}, Mode::TestWrite);  // a colour per row
        f.FillTriangle({3, 0, 0.5f, Color(1, 1, 1, 0.4f)}, {37, 15, 0.02f, Color(0, 0, 0, 0.8f)},
                       {2, 27, 0.3f, Color(1, 0, 1, 0.6f)}, Mode::Test);
        f.FillTriangle({10, 4, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)}, {40, 22, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)},
                       {8, 26, 0, Color(0.9f, 0.9f, 0.2f, 0.5f)}, Mode::Ignore);
    };
    FrameRasterizer whole;
    whole.Resize(w, h);
    background(whole);
    const engine::PixelBuffer backgroundOnly = whole.Pixels();
    objects(whole);

    const Pixel untouched{1, 2, 3, 4};
    std::vector<Pixel> memory(static_cast<size_t>(w) * h, untouched);
    FrameRasterizer cut;
    cut.Resize(w, h);
    cut.DrawInto(memory.data(), w, engine::PixelLayout::Rgba());
    cut.SetHidden(hidden);
    ASSERT_TRUE(cut.HasHidden());
    std::uint64_t kept = 0;
    {
        const FrameRasterizer::PaintEverything all(cut);
        background(cut);
        kept = cut.KeepBackground();
    }
    auto isHidden = [&](int x, int y) {
        for (const engine::PixelArea& a : hidden)
            if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) return true;
        return false;
    };
    auto check = [&](const char* frame, const std::function<Pixel(int, int)>& underHidden) {
        SCOPED_TRACE(frame);
        int hiddenCount = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel& got = memory[static_cast<size_t>(y) * w + x];
                if (isHidden(x, y)) ++hiddenCount;
                EXPECT_EQ(got, isHidden(x, y) ? underHidden(x, y) : whole.Pixels().At(x, y)) << "at " << x << "," << y;
            }
        EXPECT_GT(hiddenCount, 100);
    };
    objects(cut);
    check("the background painted whole", [&](int x, int y) { return backgroundOnly.At(x, y); });

    std::fill(memory.begin(), memory.end(), untouched);
    ASSERT_TRUE(cut.RestoreBackground(kept));
    objects(cut);
    check("the background put back", [&](int, int) { return untouched; });
}

bool Same(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + static_cast<size_t>(a.Width()) * a.Height(), b.Data());
}

TEST(SkyPainter, KeptSkyComesBackUntilTheViewOrTheStyleChanges) {
    engine::SkyStyle sunset;
    sunset.hasDisc = true;
    sunset.cloudBands = 2;
    engine::SkyStyle night = sunset;
    night.starCount = 40;
    night.zenith = {0.02f, 0.02f, 0.1f};
    Camera3D cam = LookingDownTheTrack(8.0f);
    cam.viewportSize = {64.0f, 36.0f};

    // The sky as a painter that has never painted before draws it.
    auto fresh = [](const Camera3D& c, const engine::SkyStyle& s) {
        FrameRasterizer f;
        f.Resize(64, 36);
        engine::SkyPainter().Paint(f, c, s);
        return f.Pixels();
    };
    FrameRasterizer frame;
    frame.Resize(64, 36);
    engine::SkyPainter painter;
    auto paintOverWorld = [&](const Camera3D& c, const engine::SkyStyle& s) {
        painter.Paint(frame, c, s);
        const engine::PixelBuffer sky = frame.Pixels();
        // The world drawn over it, as every frame does, must not leak into the next sky.
        frame.FillTriangle({0, 0, 0, Color(1, 0, 0)}, {64, 0, 0, Color(1, 0, 0)}, {0, 36, 0, Color(1, 0, 0)},
                           FrameRasterizer::DepthMode::Ignore);
        return sky;
    };
    EXPECT_TRUE(Same(paintOverWorld(cam, sunset), fresh(cam, sunset)));
    EXPECT_TRUE(Same(paintOverWorld(cam, sunset), fresh(cam, sunset))) << "kept sky";

    cam.position.z += 50.0f;  // moving along the road keeps it
    EXPECT_TRUE(Same(paintOverWorld(cam, sunset), fresh(cam, sunset))) << "moved";
    cam.rotation = Quaternion::Euler(2.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Same(paintOverWorld(cam, sunset), fresh(cam, sunset))) << "pitched";
    cam.fieldOfViewDeg = 40.0f;
    EXPECT_TRUE(Same(paintOverWorld(cam, sunset), fresh(cam, sunset))) << "zoomed";
    EXPECT_TRUE(Same(paintOverWorld(cam, night), fresh(cam, night))) << "another sky";
    EXPECT_FALSE(Same(fresh(cam, night), fresh(cam, sunset)));
}

TEST(WorldRenderer, WindowsAndDoorsShowWholeOnTheWallsTheyHangOn) {
    // A downtown tower face beside the road seen from the chase camera, with a lit window
    // 2 cm in front of it and a door on its near end, as the scenery builds them. Sorting
    // whole triangles by their average depth drew the wall's big triangles over half of
    // each window and door; every pixel inside them must show the window or door.
    Camera3D cam;
    cam.position = {14.0f, 10.52f, -16.91f};
    cam.rotation = Quaternion::Euler(15.53f, 0.0f, 0.0f);
    const Color wall{0.3f, 0.3f, 0.4f}, glow{1.0f, 0.85f, 0.5f}, door{0.3f, 0.2f, 0.12f};
    engine::Mesh tower;
    const float faceX = 3.0f;
    tower.AddBox({faceX - 7.0f, 20.0f, 30.0f}, {14.0f, 40.0f, 22.0f}, wall);
    struct Opening {
        float y0, y1, z0, z1;
    };
    const Opening windows[] = {{2.0f, 4.4f, 20.5f, 22.9f}, {9.4f, 11.8f, 29.5f, 31.9f}, {15.8f, 18.2f, 35.5f, 37.9f}};
    for (const Opening& o : windows) {
        const float x = faceX + 0.02f;
        tower.AddQuad({x, o.y0, o.z0}, {x, o.y1, o.z0}, {x, o.y1, o.z1}, {x, o.y0, o.z1}, glow, true);
    }
    const float doorZ = 30.0f - 11.0f - 0.01f;
    tower.AddQuad({faceX - 1.0f, 0.0f, doorZ}, {faceX - 1.0f, 2.0f, doorZ}, {faceX - 0.2f, 2.0f, doorZ},
                  {faceX - 0.2f, 0.0f, doorZ}, door);

    engine::WorldRenderer world;
    world.Begin(cam, FlatLight());
    world.DrawMesh(tower, {});
    Shot shot;
    Render(shot, world);

    auto checkInside = [&](const engine::Vector3& p00, const engine::Vector3& p11, const Color& expected, const char* what) {
        // Sample the inner part of the opening's projection (away from its rim).
        int checked = 0, wrong = 0;
        for (float u = 0.3f; u <= 0.71f; u += 0.1f)
            for (float v = 0.2f; v <= 0.81f; v += 0.1f) {
                const engine::Vector3 p{p00.x + (p11.x - p00.x) * u, p00.y + (p11.y - p00.y) * v, p00.z + (p11.z - p00.z) * u};
                const auto at = cam.Project(p);
                ASSERT_TRUE(at);
                const int x = static_cast<int>(at->screen.x), y = static_cast<int>(at->screen.y);
                if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
                ++checked;
                const Pixel& px = shot.At(x, y);
                if (!Near(px, Color::ToByte(expected.r), Color::ToByte(expected.g), Color::ToByte(expected.b), 40)) ++wrong;
            }
        EXPECT_GE(checked, 20) << what;
        EXPECT_EQ(wrong, 0) << what << ": part of it covered by the wall";
    };
    for (const Opening& o : windows)
        checkInside({faceX + 0.02f, o.y0, o.z0}, {faceX + 0.02f, o.y1, o.z1}, glow, "window");
    checkInside({faceX - 1.0f, 0.0f, doorZ}, {faceX - 0.2f, 2.0f, doorZ}, door * Color{0.75f, 0.75f, 0.75f}, "door");
}

TEST(WorldRenderer, GroundKeepsItsOrderSolidsCoverItAndBillboardsHideBehindSolids) {
    Camera3D cam = LookingDownTheTrack(10.0f);
    cam.viewportSize = {320.0f, 180.0f};
    engine::WorldRenderer world;
    world.Begin(cam, FlatLight());
    const Color road{0.3f, 0.3f, 0.3f}, paint{1, 1, 0}, red{1, 0, 0}, green{0, 1, 0};
    engine::Mesh strip;
    strip.AddQuad({-2, 0, 0}, {-2, 0, 500}, {2, 0, 500}, {2, 0, 0}, road);
    engine::Mesh line;
    line.AddQuad({-0.5f, 0.01f, 0}, {-0.5f, 0.01f, 500}, {0.5f, 0.01f, 500}, {0.5f, 0.01f, 0}, paint);
    // The paint before the road it lies on would vanish; after it, it shows even far away.
    world.DrawMesh(strip, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    world.DrawMesh(line, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    // A red cube on the road, and a green billboard behind it that pokes out to one side.
    world.DrawMesh(Cube(red), {14.0f, 0.5f, 10.0f});
    world.DrawQuad({13.0f, 0.0f, 12.0f}, {15.8f, 0.0f, 12.0f}, {15.8f, 0.9f, 12.0f}, {13.0f, 0.9f, 12.0f}, green);
    Shot shot;
    Render(shot, world);

    const auto cube = cam.Project({14.0f, 0.5f, 9.5f});
    const auto farLine = cam.Project({14.0f, 0.0f, 60.0f});
    const auto poke = cam.Project({15.6f, 0.4f, 12.0f});
    ASSERT_TRUE(cube && farLine && poke);
    EXPECT_TRUE(Near(shot.At(static_cast<int>(cube->screen.x), static_cast<int>(cube->screen.y)), 223, 0, 0))
        << "the cube over the road, the billboard behind it hidden";
    EXPECT_TRUE(Near(shot.At(static_cast<int>(farLine->screen.x), static_cast<int>(farLine->screen.y)), 255, 255, 0))
        << "the far marking over the road";
    EXPECT_TRUE(Near(shot.At(static_cast<int>(poke->screen.x), static_cast<int>(poke->screen.y)), 0, 255, 0))
        << "the billboard where no solid covers it";
}

TEST(WorldRenderer, ClipsAtTheNearPlaneInsteadOfDroppingOrFlippingTriangles) {
    Camera3D cam = LookingDownTheTrack();
    cam.viewportSize = {320.0f, 180.0f};
    engine::WorldRenderer world;
    world.Begin(cam, FlatLight());
    // A ground quad that starts behind the camera and runs far ahead: it must still cover
    // the whole bottom of the view right down to the frame's edge.
    engine::Mesh strip;
    strip.AddQuad({-50, 0, -50}, {-50, 0, 100}, {50, 0, 100}, {50, 0, -50}, Color::White());
    world.DrawMesh(strip, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    Shot shot;
    Render(shot, world);
    for (int x : {0, 160, 319}) {
        EXPECT_GT(shot.At(x, 179).r, 200) << "bottom row at " << x;
        EXPECT_GT(shot.At(x, 120).r, 200) << "below the horizon at " << x;
        EXPECT_EQ(shot.At(x, 60).r, 0) << "sky left alone at " << x;
    }
}

TEST(WorldRenderer, FogFadesDistantFacesIntoTheFogColour) {
    engine::WorldLighting light = FlatLight();
    light.ambient = {1, 1, 1};
    light.fogColor = {0, 1, 0};
    light.fogStartM = 50;
    light.fogEndM = 100;
    Camera3D cam = LookingDownTheTrack();
    cam.viewportSize = {320.0f, 180.0f};
    engine::WorldRenderer world;
    world.Begin(cam, light);
    world.DrawMesh(Cube({1, 0, 0}), {12.0f, 2.0f, 10.0f});
    world.DrawMesh(Cube({1, 0, 0}), {14.0f, 2.0f, 85.0f});
    world.DrawMesh(Cube({1, 0, 0}), {16.0f, 2.0f, 400.0f});  // beyond the fog's end: not drawn
    EXPECT_EQ(world.SubmittedTriangles(), 2 + 2 + 2) << "near and mid cubes: front and one side each";
    Shot shot;
    Render(shot, world);
    const auto nearCube = cam.Project({12.0f, 2.0f, 9.5f});
    const auto farCube = cam.Project({14.0f, 2.0f, 84.5f});
    const Pixel& n = shot.At(static_cast<int>(nearCube->screen.x), static_cast<int>(nearCube->screen.y));
    const Pixel& f = shot.At(static_cast<int>(farCube->screen.x), static_cast<int>(farCube->screen.y));
    EXPECT_GT(n.r, 240);
    EXPECT_LT(n.g, 5) << "near cube untouched";
    EXPECT_GT(f.g, 160) << "far cube mostly fog";
}

}  // namespace
