// The shift zones' colours as players with each colour-vision deficiency see them (Machado et
// al. 2009 at full severity): in the colour-blind safe style every pair of GOOD, PERFECT, the
// dial's face and its red line stays at least MARGIN apart in CIEDE2000 under protanopia,
// deuteranopia and tritanopia, as under normal vision. The margin is 20 ΔE00: about 2.3 is
// the smallest difference seen between two large patches side by side, and the zones are thin
// arcs read at a glance, out of the corner of the eye, in a race, so we ask for nearly ten times
// that. The standard style meets it only with normal vision: under protanopia its green and gold
// come within 8 of each other, which is why the safe style exists (and shows the simulation bites).
#include "presentation/ColorVision.h"
#include "presentation/ShiftZonePalette.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using color_vision::Deficiency;
namespace zp = shift_zone_palette;

constexpr float MARGIN = 20.0f;  // ΔE00

struct Named {
    const char* name;
    std::uint32_t rgb;
};

std::vector<Named> Colors(const zp::ZoneColors& style) {
    return {{"GOOD", style.good}, {"PERFECT", style.perfect}, {"dial face", zp::DIAL_FACE}, {"red line", zp::DIAL_RED_LINE}};
}

// The closest pair under the deficiency, and how close.
std::pair<std::string, float> ClosestPair(const zp::ZoneColors& style, Deficiency deficiency) {
    const std::vector<Named> colors = Colors(style);
    std::pair<std::string, float> closest{"", 1e9f};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            const float d = color_vision::DeltaE2000(color_vision::Simulate(color_vision::FromHex(colors[i].rgb), deficiency),
                                                     color_vision::Simulate(color_vision::FromHex(colors[j].rgb), deficiency));
            if (d < closest.second) closest = {std::string(colors[i].name) + " / " + colors[j].name, d};
        }
    }
    return closest;
}

TEST(ShiftZonePaletteTest, TheSafeStyleKeepsEveryPairApartUnderEachDeficiency) {
    struct Case {
        const char* vision;
        Deficiency deficiency;
    };
    const Case cases[] = {{"normal", Deficiency::NONE},
                          {"protanopia", Deficiency::PROTANOPIA},
                          {"deuteranopia", Deficiency::DEUTERANOPIA},
                          {"tritanopia", Deficiency::TRITANOPIA}};
    for (const Case& c : cases) {
        const auto [pair, distance] = ClosestPair(zp::COLOR_BLIND_SAFE, c.deficiency);
        EXPECT_GE(distance, MARGIN) << c.vision << ": " << pair;
    }
    EXPECT_GE(ClosestPair(zp::STANDARD, Deficiency::NONE).second, MARGIN);
    const auto [pair, distance] = ClosestPair(zp::STANDARD, Deficiency::PROTANOPIA);
    EXPECT_LT(distance, MARGIN) << "the standard green and gold run together for a protanope: " << pair;
}

TEST(ShiftZonePaletteTest, TheSimulationAndTheDistanceAgreeWithKnownValues) {
    // A grey is the same grey to everyone; pure red goes dark olive for a protanope.
    const color_vision::Rgb grey{0.5f, 0.5f, 0.5f};
    for (Deficiency d : {Deficiency::PROTANOPIA, Deficiency::DEUTERANOPIA, Deficiency::TRITANOPIA}) {
        const color_vision::Rgb seen = color_vision::Simulate(grey, d);
        EXPECT_NEAR(seen.r, 0.5f, 0.01f);
        EXPECT_NEAR(seen.g, 0.5f, 0.01f);
        EXPECT_NEAR(seen.b, 0.5f, 0.01f);
    }
    const color_vision::Rgb red = color_vision::Simulate({1, 0, 0}, Deficiency::PROTANOPIA);
    EXPECT_LT(red.r, 0.5f);
    EXPECT_GT(red.g, red.b);
    // Black against white differs by the whole lightness scale; a colour from itself by nothing.
    EXPECT_NEAR(color_vision::DeltaE2000({0, 0, 0}, {1, 1, 1}), 100.0f, 0.5f);
    EXPECT_NEAR(color_vision::DeltaE2000({0.3f, 0.6f, 0.2f}, {0.3f, 0.6f, 0.2f}), 0.0f, 1e-4f);
}

}  // namespace
