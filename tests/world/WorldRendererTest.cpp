// The chase view's 3D core without a window: projection, culling, near-plane clipping and
// the far-to-near order the painter relies on.

#include "engine/render3d/Camera3D.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/WorldRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Camera3D;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// With no pitch the view runs along +z from z = -10, so a point's depth in these tests is its z
// plus 10.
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
    // Depth is measured from the camera, not the world origin: 10 - (-10) = 20.
    EXPECT_NEAR(ahead->depth, 20.0f, 1e-4f);

    const auto right = cam.Project({16.0f, 2.0f, 10.0f});
    const auto up = cam.Project({14.0f, 3.0f, 10.0f});
    // Both results are optional, so this must stop the test before either is dereferenced.
    ASSERT_TRUE(right && up);
    EXPECT_GT(right->screen.x, 640.0f);
    EXPECT_LT(up->screen.y, 360.0f) << "canvas y grows downwards";
    // At 60° vertical field of view, a point at 30° above the axis sits on the top edge.
    const auto edge = cam.Project({14.0f, 2.0f + 20.0f * std::tan(30.0f * 3.14159265f / 180.0f), 10.0f});
    // The point lies 20 * tan(30°), about 11.55, above the axis at depth 20, which is half the
    // view's height there.
    EXPECT_NEAR(edge->screen.y, 0.0f, 0.05f);

    EXPECT_FALSE(cam.Project({14.0f, 2.0f, -20.0f}));
    // This point is 0.1 ahead of the camera, so it tests the near plane rather than the plain
    // "behind" case above.
    EXPECT_FALSE(cam.Project({14.0f, 2.0f, -9.9f})) << "closer than the near plane";
}

TEST(Camera3D, PitchingDownRaisesTheHorizonOffTheCentre) {
    EXPECT_NEAR(LookingDownTheTrack(0.0f).HorizonY(), 360.0f, 1e-3f);
    // Positive pitch about +x turns the view towards the ground: the horizon climbs the screen.
    EXPECT_LT(LookingDownTheTrack(20.0f).HorizonY(), 360.0f);
    EXPECT_FALSE(LookingDownTheTrack().MaySee({14.0f, 2.0f, -30.0f}, 1.0f));
    // At depth 20 the view reaches about 20.5 to each side (11.55 * 640 / 360), while this point
    // is 186 off the axis.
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

    // Begin starts a new count. If the first cube's two triangles were carried over, the total
    // below would be 8 instead of 6.
    world.Begin(LookingDownTheTrack(), {});
    // The camera is now to the left of the cube and above it, so three faces of two triangles each
    // remain.
    world.DrawMesh(Cube(Color::White()), {16.0f, 0.0f, 10.0f});
    EXPECT_EQ(world.SubmittedTriangles(), 6) << "front, top and the side facing the camera";
}

TEST(WorldRenderer, SortsObjectsFarToNearButKeepsGroundFirstInOrder) {
    engine::WorldRenderer world;
    world.Begin(LookingDownTheTrack(), {});
    const Color nearRed{1, 0, 0}, farBlue{0, 0, 1}, road{0.3f, 0.3f, 0.3f}, paint{1, 1, 1};
    world.DrawMesh(Cube(nearRed), {14.0f, 2.0f, 5.0f});
    world.DrawMesh(Cube(farBlue), {14.0f, 2.0f, 50.0f});
    engine::Mesh strip;
    // The corner order makes the quad face upwards. Listed the other way round, it would be turned
    // away from the camera above it and culled.
    strip.AddQuad({-2, 0, 0}, {-2, 0, 500}, {2, 0, 500}, {2, 0, 0}, road);
    engine::Mesh line;
    line.AddQuad({-0.1f, 0, 0}, {-0.1f, 0, 500}, {0.1f, 0, 500}, {0.1f, 0, 0}, paint);
    world.DrawMesh(strip, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    world.DrawMesh(line, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);

    // Full ambient, a black light and fog starting at 1000 keep the mesh colours unchanged, so the
    // checks below can tell objects apart by colour. The farthest point, the end of the road, is
    // only 510 deep.
    engine::WorldLighting flat;
    flat.ambient = {1, 1, 1};
    flat.lightColor = {0, 0, 0};
    flat.fogStartM = 1000;
    flat.fogEndM = 2000;
    // This Begin discards everything submitted above; otherwise the draws would be counted twice
    // and the vertex total would not be 24.
    world.Begin(LookingDownTheTrack(), flat);
    // The near cube is submitted before the far one, and both before the ground, so the expected
    // order cannot come from submission order alone.
    world.DrawMesh(Cube(nearRed), {14.0f, 2.0f, 5.0f});
    world.DrawMesh(Cube(farBlue), {14.0f, 2.0f, 50.0f});
    world.DrawMesh(strip, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    // The marking lies in the same plane as the road, so depth cannot separate them. It stays
    // visible because ground keeps its submission order, which means the road must be drawn first.
    world.DrawMesh(line, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    const auto v = world.BuildVertices();
    // Four visible quads (road, marking and one face per cube) give two triangles of three
    // vertices each, so the objects start at indices 0, 6, 12 and 18.
    ASSERT_EQ(v.size(), 4u * 2u * 3u);
    auto isRoadGrey = [](const engine::Vertex& x) { return x.color.r < 0.5f && x.color.g < 0.5f && x.color.b < 0.5f && x.color.r > 0.1f; };
    EXPECT_TRUE(isRoadGrey(v[0])) << "ground first, although it reaches far beyond the cubes";
    EXPECT_GT(v[6].color.r, 0.9f);
    EXPECT_GT(v[6].color.g, 0.9f) << "the marking after the road it lies on";
    EXPECT_GT(v[12].color.b, 0.5f) << "the far cube next";
    EXPECT_GT(v[18].color.r, 0.5f) << "the near cube last, on top";
}

TEST(WorldRenderer, ClipsAtTheNearPlaneInsteadOfDroppingOrFlippingTriangles) {
    engine::WorldRenderer world;
    Camera3D cam = LookingDownTheTrack();
    world.Begin(cam, {});
    // A ground quad that starts behind the camera and runs far ahead: it must still cover
    // the bottom of the screen, with every vertex in front of the camera.
    engine::Mesh strip;
    strip.AddQuad({-2, 0, -50}, {-2, 0, 100}, {2, 0, 100}, {2, 0, -50}, Color::White());
    world.DrawMesh(strip, {14, 0, 0}, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    const auto v = world.BuildVertices();
    // The exact count is left open because it depends on how the cut is made: clipping the quad
    // whole gives 6 vertices, clipping its two triangles separately gives 9.
    ASSERT_GE(v.size(), 6u);
    float lowest = 0;
    for (const auto& x : v) {
        // Projection divides by depth, so a vertex left on the camera plane would show up here as
        // infinite or NaN.
        EXPECT_TRUE(std::isfinite(x.position.x) && std::isfinite(x.position.y));
        // Canvas y grows downwards, so the largest y is the lowest point on screen.
        lowest = std::max(lowest, x.position.y);
    }
    // From a height of 2, the ground passes the bottom edge at a depth of 2 / tan(30°), about
    // 3.46. An edge cut nearer than that projects below 720.
    EXPECT_GT(lowest, 720.0f) << "the clipped edge lies below the bottom of the view";
}

TEST(WorldRenderer, FogFadesDistantFacesIntoTheFogColour) {
    engine::WorldLighting light;
    light.ambient = {1, 1, 1};
    light.lightColor = {0, 0, 0};
    light.fogColor = {0, 1, 0};
    light.fogStartM = 50;
    light.fogEndM = 100;
    engine::WorldRenderer world;
    world.Begin(LookingDownTheTrack(), light);
    world.DrawMesh(Cube({1, 0, 0}), {14.0f, 2.0f, 10.0f});
    // This cube is about 95 deep. On a straight ramp from 50 to 100 that is roughly 0.9 fog, hence
    // the 0.8 threshold below, while the first cube at about 20 lies before the fog starts.
    world.DrawMesh(Cube({1, 0, 0}), {14.0f, 2.0f, 85.0f});
    world.DrawMesh(Cube({1, 0, 0}), {14.0f, 2.0f, 400.0f});  // beyond the fog's end: not drawn
    const auto v = world.BuildVertices();
    // Only two cubes remain, at six vertices each. The far one comes first although it was
    // submitted second, so index 0 is the fogged cube and index 6 the near one.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_GT(v[0].color.g, 0.8f) << "far cube mostly fog";
    EXPECT_LT(v[6].color.g, 0.01f) << "near cube untouched";
}

}  // namespace
