// Two frames of drawing calls compared from their footprints alone, without a platform: the
// damage is what must be drawn again so that the picture is the one the new frame's calls
// make, and the hidden area is what the frame's last big opaque call covers.
#include "engine/render/FrameDifference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr PixelArea CANVAS{0, 0, 200, 100};
const Color BACKDROP = Color::Hex(0x101318);

DrawFootprint Call(std::uint64_t signature, PixelArea bounds, bool exact = true, PixelArea opaque = {}) {
    return {signature, bounds, exact, opaque};
}

// The footprints of a typical still screen: a background, a panel, a label, a button.
std::vector<DrawFootprint> StillScreen() {
    return {Call(1, {0, 0, 200, 100}, true, {0, 0, 200, 100}), Call(2, {20, 10, 60, 40}), Call(3, {30, 20, 20, 8}),
            Call(4, {120, 60, 40, 20})};
}

FrameDifference TwoFrames(const std::vector<DrawFootprint>& last, const std::vector<DrawFootprint>& now,
                          const Color& lastClear = BACKDROP, const Color& nowClear = BACKDROP) {
    FrameDifference d(CANVAS);
    d.StartFrame(lastClear);
    for (const DrawFootprint& c : last) d.Add(c);
    d.StartFrame(nowClear);
    for (const DrawFootprint& c : now) d.Add(c);
    return d;
}

std::string Describe(const std::optional<PixelArea>& a) {
    if (!a) return "whole frame";
    return std::to_string(a->x) + "," + std::to_string(a->y) + " " + std::to_string(a->w) + "x" + std::to_string(a->h);
}

}  // namespace

TEST(FrameDifference, DamageIsWhatTheChangedCallsReachedInEitherFrame) {
    const std::vector<DrawFootprint> still = StillScreen();
    auto with = [&](std::size_t i, DrawFootprint c) {
        std::vector<DrawFootprint> v = still;
        v[i] = c;
        return v;
    };
    auto plus = [&](DrawFootprint c) {
        std::vector<DrawFootprint> v = still;
        v.push_back(c);
        return v;
    };
    struct Case {
        const char* what;
        std::vector<DrawFootprint> now;
        std::optional<PixelArea> damage;
    };
    const Case cases[] = {
        {"nothing changed", still, PixelArea{}},
        {"the label's text changed in place", with(2, Call(33, {30, 20, 20, 8})), PixelArea{30, 20, 20, 8}},
        {"the button moved: where it was and where it is",
         with(3, Call(44, {130, 70, 40, 20})), PixelArea{120, 60, 50, 30}},
        {"a pulsing arrow appeared", plus(Call(5, {150, 5, 10, 10})), PixelArea{150, 5, 10, 10}},
        {"the button went away", {still.begin(), still.end() - 1}, PixelArea{120, 60, 40, 20}},
        // A stretched copy under the change samples differently when cut: it is drawn whole,
        // and so is what it then reaches.
        {"a stretched copy under the change is redrawn whole",
         {still[0], Call(2, {20, 10, 60, 40}, false), Call(33, {30, 20, 20, 8}), still[3]}, PixelArea{20, 10, 60, 40}},
        {"calls in another order are changes", {still[0], still[3], still[1], still[2]}, PixelArea{20, 10, 140, 70}},
        {"most of the canvas changed", with(1, Call(22, {0, 0, 150, 90})), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(TwoFrames(still, c.now).Damage(true)), Describe(c.damage));
    }
}

TEST(FrameDifference, TheWholeFrameIsDrawnWhenTheLastPictureIsNotKnownToStillBeThere) {
    const std::vector<DrawFootprint> still = StillScreen();
    FrameDifference first(CANVAS);
    first.StartFrame(BACKDROP);
    for (const DrawFootprint& c : still) first.Add(c);
    EXPECT_EQ(Describe(first.Damage(true)), "whole frame") << "the first frame has nothing before it";
    EXPECT_EQ(Describe(TwoFrames(still, still).Damage(false)), "whole frame")
        << "the clear was already done over the last picture";
    EXPECT_EQ(Describe(TwoFrames(still, still, BACKDROP, Color::Hex(0x200000)).Damage(true)), "whole frame")
        << "the clear's colour changed";
    const Color seeThrough = BACKDROP.WithAlpha(0.5f);
    EXPECT_EQ(Describe(TwoFrames(still, still, seeThrough, seeThrough).Damage(true)), "whole frame")
        << "a see-through clear leaves what was under it";
}

TEST(FrameDifference, TheLastBigOpaqueCallHidesWhatCameBeforeIt) {
    // The menu (a full-screen background and its buttons), a dimmer, a dialog's panel, its text.
    FrameDifference d(CANVAS);
    d.StartFrame(BACKDROP);
    d.Add(Call(1, CANVAS, true, CANVAS));
    d.Add(Call(2, {10, 10, 30, 10}, true, {10, 10, 30, 10}));
    d.Add(Call(3, CANVAS));                                      // the dimmer: see-through
    d.Add(Call(4, {40, 20, 120, 60}, true, {50, 25, 100, 50}));  // the panel's opaque middle
    d.Add(Call(5, {60, 30, 40, 10}, true, {60, 30, 40, 10}));    // small: hides too little to cut around
    const auto hider = d.HiddenArea(d.Calls().size());
    ASSERT_TRUE(hider.has_value());
    EXPECT_EQ(hider->index, 3u);
    EXPECT_EQ(hider->area, (PixelArea{50, 25, 100, 50}));
    // Only the calls held so far count; the first call hides nothing (nothing is before it).
    EXPECT_EQ(d.HiddenArea(3), std::nullopt);
    const std::vector<PixelArea> around = d.Around(hider->area);
    const std::vector<PixelArea> bands = {{0, 0, 200, 25}, {0, 75, 200, 25}, {0, 25, 50, 50}, {150, 25, 50, 50}};
    EXPECT_EQ(around, bands);
    long long covered = 100 * 50;
    for (const PixelArea& b : around) covered += static_cast<long long>(b.w) * b.h;
    EXPECT_EQ(covered, 200 * 100) << "the bands and the hidden area tile the canvas";
}
