// The chase view drawn headless in each sky: not blank, each sky its own colour, and the
// player's road readable (asphalt ahead of the car, the yellow centre line beside it). The
// pictures land in build/screenshots/ for people to look at; nothing checks them in.

#include "engine/platform/Display.h"
#include "presentation/world/ChaseView.h"
#include "presentation/world/WorldEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

// Colour channels as fractions from 0 to 1, the scale on which every threshold in these tests is
// set.
struct Rgb {
    float r, g, b;
};

// The right and bottom edges are exclusive and the rectangle is clipped to the picture, so a patch
// round a projected point may hang over the border. A patch wholly outside has no pixels and comes
// back black instead of dividing by zero.
Rgb Average(const engine::PixelBuffer& p, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.Width(), x1); ++x) {
            const engine::Pixel& px = p.At(x, y);
            r += px.r;
            g += px.g;
            b += px.b;
            ++n;
        }
    if (n == 0) return {0, 0, 0};
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255)};
}

// Sum of the three channel differences, from 0 for equal colours to 3 for black against white. A
// threshold of 0.15 is thus met by 0.05 in each channel.
float Distance(const Rgb& a, const Rgb& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The scene of the race's first seconds: both cars at the line, a crowd ahead, shots flying.
void Populate(ChaseView& view, SkyBoxType sky) {
    view.SetSky(sky);
    view.SetStage(sky == SkyBoxType::NIGHT ? "Field_Downtown" : sky == SkyBoxType::RAIN ? "Field_Highway" : "Field_Suburb",
                  300.0f);
    view.AddVehicle(VehicleLooks::ForVehicleId("Vehicle_FamilyCar"), {TrackScenery::PLAYER_LANE_X, 0.0f, 0.0f});
    view.AddVehicle(VehicleLooks::ForVehicleId("Enemy_Taxi"), {TrackScenery::ENEMY_LANE_X, 0.0f, 0.0f});
    // Even numbers stand at x 12.5 to 15.3 and odd ones at 19.5 to 22.3, one every 4 units from z
    // 25 to 261, with 1 to 3 hit points in turn.
    for (int i = 0; i < 60; ++i) {
        const bool playerSide = i % 2 == 0;
        ChaseView::Zombie z;
        z.position = {(playerSide ? 12.5f : 19.5f) + static_cast<float>(i % 5) * 0.7f, 0.0f, 25.0f + static_cast<float>(i) * 4.0f};
        z.variant = i;
        z.hp = static_cast<float>(1 + i % 3);
        view.zombies.push_back(z);
    }
    view.bullets.push_back({{14.0f, 2.2f, 10.0f}, {0.0f, 0.0f, 300.0f}});
    view.bullets.push_back({{21.2f, 2.2f, 14.0f}, {-0.5f, 0.0f, 300.0f}});
    view.SpawnEffect(WorldEffects::MuzzleFlash(), {14.0f, 2.2f, 3.0f});
    view.SpawnEffect(WorldEffects::DeathExplosion(), {13.0f, 1.0f, 40.0f});
    view.SpawnEffect(WorldEffects::NovaLife(), {14.0f, 1.0f, 0.0f});
    view.FollowFrom({TrackScenery::PLAYER_LANE_X, 0.0f, 0.0f});
    // Ten steps of a sixtieth, a sixth of a second in all, put the effects and the rain in motion
    // before anything is drawn or counted.
    for (int f = 0; f < 10; ++f) view.Update(1.0f / 60.0f);
}

// One headless display serves the whole suite. It is released in the teardown, not left to the
// destruction of statics at exit.
class ChaseViewScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::DisplaySettings settings;
        settings.headless = true;
        std::string error;
        display = engine::Display::Open(settings, &error);
        ASSERT_NE(display, nullptr) << error;
    }
    static void TearDownTestSuite() { display.reset(); }

    // The view belongs to the caller, who still needs its camera afterwards to find world points
    // in the returned pixels. The pixels are read only after the draw, and the picture's path is
    // relative to the working directory.
    engine::PixelBuffer Shoot(SkyBoxType sky, const char* name, ChaseView& view) {
        Populate(view, sky);
        engine::Renderer& r = display->GetRenderer();
        r.Clear(engine::Color::Black());
        view.Draw(r);
        engine::PixelBuffer pixels = r.ReadPixels();
        std::filesystem::create_directories("screenshots");
        pixels.SavePng(std::filesystem::path("screenshots") / name);
        return pixels;
    }

    static std::unique_ptr<engine::Display> display;
};
std::unique_ptr<engine::Display> ChaseViewScreenshot::display;

TEST_F(ChaseViewScreenshot, EachSkyIsDrawnInItsOwnColoursWithTheRoadReadable) {
    const struct {
        SkyBoxType sky;
        const char* file;
    } skies[] = {{SkyBoxType::SUNSET, "world_sunset.png"}, {SkyBoxType::NIGHT, "world_night.png"}, {SkyBoxType::RAIN, "world_rain.png"}};
    // Filled in the order of the table above: 0 is sunset, 1 night, 2 rain. The comparisons after
    // the loop rely on it.
    std::vector<Rgb> skyColours;
    for (const auto& s : skies) {
        SCOPED_TRACE(s.file);
        // A new view for each sky, because Populate adds its cars, zombies and shots to whatever
        // the view already holds.
        ChaseView view;
        const engine::PixelBuffer p = Shoot(s.sky, s.file, view);
        // The sky strip below is given in fixed pixels, so the frame size has to be settled first.
        ASSERT_EQ(p.Width(), 1280);
        ASSERT_EQ(p.Height(), 720);

        std::set<std::uint32_t> colours;
        for (int y = 0; y < p.Height(); y += 4)
            for (int x = 0; x < p.Width(); x += 4) {
                const auto& px = p.At(x, y);
                // Packs a pixel into one number so the set can count distinct colours: 16, 32, 48
                // becomes 0x102030. Every fourth pixel both ways gives 57,600 samples.
                colours.insert(static_cast<std::uint32_t>(px.r) << 16 | static_cast<std::uint32_t>(px.g) << 8 | px.b);
            }
        EXPECT_GT(colours.size(), 200u) << "a rich picture, not a blank or a flat fill";

        // A strip 160 by 30 pixels at the top edge, centred on the frame's middle column, 640.
        skyColours.push_back(Average(p, 560, 0, 720, 30));

        // The player's lane a few metres ahead of the car: grey asphalt, distinct from the
        // verge beside the road.
        const auto lane = view.camera.Project({TrackScenery::PLAYER_LANE_X + 0.8f, 0.0f, 6.0f});
        const auto verge = view.camera.Project({TrackScenery::PLAYER_LANE_X - 12.0f, 0.0f, 6.0f});
        const auto centre = view.camera.Project({TrackScenery::CENTER_LINE_X + 0.16f, 0.0f, 8.0f});
        // A projection can come back empty, so all three are checked before they are dereferenced.
        ASSERT_TRUE(lane && verge && centre);
        const int lx = static_cast<int>(lane->screen.x), ly = static_cast<int>(lane->screen.y);
        const Rgb asphalt = Average(p, lx - 6, ly - 3, lx + 6, ly + 3);
        const Rgb grass = Average(p, static_cast<int>(verge->screen.x) - 6, static_cast<int>(verge->screen.y) - 3,
                                  static_cast<int>(verge->screen.x) + 6, static_cast<int>(verge->screen.y) + 3);
        EXPECT_GT(Distance(asphalt, grass), 0.05f) << "the road stands out from its verge";
        const int cx = static_cast<int>(centre->screen.x), cy = static_cast<int>(centre->screen.y);
        // Only 3 by 3 pixels, against 12 by 6 for the asphalt, since a wider patch would mix road
        // into the thin line.
        const Rgb line = Average(p, cx - 1, cy - 1, cx + 2, cy + 2);
        // Yellow is strong in red and green, so those two are compared and blue is left to the
        // last check.
        EXPECT_GT(line.r + line.g, asphalt.r + asphalt.g + 0.2f) << "the centre line is brighter than the road";
        EXPECT_GT(line.r, line.b) << "and yellow";
    }
    EXPECT_GT(Distance(skyColours[0], skyColours[1]), 0.15f);
    EXPECT_GT(Distance(skyColours[0], skyColours[2]), 0.15f);
    EXPECT_GT(Distance(skyColours[1], skyColours[2]), 0.15f);
    // Sunset is warm, night is dark.
    EXPECT_GT(skyColours[0].r, skyColours[0].b);
    // Out of a possible 3, so the channels average less than a sixth of full brightness.
    EXPECT_LT(skyColours[1].r + skyColours[1].g + skyColours[1].b, 0.5f);
}

// Nothing is drawn here. The rain must be gone as soon as the sky changes, without an update in
// between.
TEST_F(ChaseViewScreenshot, RainFallsOnlyUnderARainSkyAndEffectsEnd) {
    ChaseView view;
    Populate(view, SkyBoxType::RAIN);
    ASSERT_NE(view.Rain(), nullptr);
    EXPECT_GT(view.Rain()->Particles().size(), 100u);
    view.SetSky(SkyBoxType::SUNSET);
    EXPECT_EQ(view.Rain(), nullptr);

    EXPECT_GT(view.LiveEffectCount(), 0);
    // Two more seconds on top of the sixth that Populate ran, by which time all three effects must
    // have ended.
    for (int f = 0; f < 120; ++f) view.Update(1.0f / 60.0f);
    EXPECT_EQ(view.LiveEffectCount(), 0) << "finished effects are dropped";
}

}  // namespace
