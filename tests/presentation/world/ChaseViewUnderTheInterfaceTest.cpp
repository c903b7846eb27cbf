// The chase view under the interface, offscreen: what the interface's opaque pictures are
// about to cover (the meter's dial, a shift button) the world leaves unpainted, and every
// frame is still exactly the frame painted whole, also in the frames where such a picture
// goes away, moves, fades or is masked, and its first frames before its look is painted.
#include "engine/platform/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "presentation/world/ChaseViewPainter.h"
#include "support/HeadlessScreen.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testing_support::MakeCanvas;
using testing_support::MakeWidget;

// A race-like frame: the chase view of a stage with both cars, a dashboard over it.
struct RaceLikeScreen {
    // With takePromises false the renderer leaves nothing out, which makes that screen the
    // reference for the other. The rest of the setup is identical, so a differing pixel can only
    // come from the promises.
    explicit RaceLikeScreen(bool takePromises) {
        screen.GetDisplay().GetRenderer().TakePromises(takePromises);
        engine::World& world = screen.GetWorld();
        ChaseView& view = world.CreateGameObject("ChaseView").AddComponent<ChaseViewPainter>().View();
        view.SetStage("Field_Suburb", 300.0f);
        view.AddVehicle(VehicleLooks::ForVehicleId("Vehicle_FamilyCar"), {TrackScenery::PLAYER_LANE_X, 0.0f, 0.0f});
        view.AddVehicle(VehicleLooks::ForVehicleId("Enemy_Taxi"), {TrackScenery::ENEMY_LANE_X, 0.0f, 0.0f});
        view.FollowFrom({TrackScenery::PLAYER_LANE_X, 0.0f, 0.0f});
        engine::GameObject& canvas = MakeCanvas(world, "CanvasRace", 0);
        dial = &MakeWidget(world, "Dial", canvas, 220, 600, 360, 360).AddComponent<engine::Image>();
        dial->SetSprite("Images/UI/Meter/meter_dial");
        // The mask is 60 high and the button in it 130, so the button is cut off: a promise for
        // its full size would leave unpainted world showing outside the mask.
        engine::GameObject& masked = MakeWidget(world, "Mask", canvas, 1180, 480, 200, 60);
        masked.AddComponent<engine::RectMask>();
        button = &MakeWidget(world, "Button", masked, 100, 30, 170, 130).AddComponent<engine::Image>();
        button->SetSprite("Images/UI/Common/button_green");
        // The group sits on the canvas, so its alpha fades the dial and the button together.
        group = &canvas.AddComponent<engine::CanvasGroup>();
    }
    engine::PixelBuffer Frame() { return screen.NextFrame(); }
    // Pixels promised in the latest frame only, so read it after Frame and before the next one.
    long long Covered() { return screen.GetDisplay().GetRenderer().FrameStats().coveredAhead; }

    testing_support::HeadlessScreen screen;
    engine::Image* dial = nullptr;
    engine::Image* button = nullptr;
    engine::CanvasGroup* group = nullptr;
};

// Counts pixels that are not exactly equal, with no tolerance; sizes that differ give -1, which
// fails a comparison with 0 too.
int DifferingPixels(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return n;
}

}  // namespace

TEST(ChaseViewUnderTheInterface, FramesAreTheFramesPaintedWholeWhateverTheInterfaceDoes) {
    RaceLikeScreen covered(true), whole(false);
    ASSERT_TRUE(covered.screen.IsOpen()) << covered.screen.OpenError();
    ASSERT_TRUE(whole.screen.IsOpen()) << whole.screen.OpenError();
    struct Step {
        const char* what;
        std::function<void(RaceLikeScreen&)> change;
        // Whether any picture covers something, not the dial in particular: with the dial off or
        // tinted the button still does, so those steps expect true.
        bool coversSomething;
    };
    // The order matters: each step is one frame and keeps the state left by those before it. The
    // steps that change nothing are there to give the renderer one more frame with the same
    // dashboard.
    const Step steps[] = {
        {"the first frame: no look painted yet, nothing promised", [](RaceLikeScreen&) {}, false},
        {"the look is painted on the second frame", [](RaceLikeScreen&) {}, false},
        {"a settled dashboard covers the world under it", [](RaceLikeScreen&) {}, true},
        {"the dial goes away", [](RaceLikeScreen& s) { s.dial->SetEnabled(false); }, true},
        {"the dial is back, drawn the direct way first", [](RaceLikeScreen& s) { s.dial->SetEnabled(true); }, true},
        {"the dial moves", [](RaceLikeScreen& s) { s.dial->Rect()->SetAnchoredPosition({260, 610}); }, true},
        {"it settles there", [](RaceLikeScreen&) {}, true},
        {"the dial grows: its old look is no cover for its new size",
         [](RaceLikeScreen& s) { s.dial->Rect()->sizeDelta = {400, 400}; }, true},
        {"grown, it is painted again", [](RaceLikeScreen&) {}, true},
        {"the dashboard fades", [](RaceLikeScreen& s) { s.group->alpha = 0.6f; }, false},
        {"a tinted dial is no cover", [](RaceLikeScreen& s) {
             // The fade is undone first, so the tint is all that keeps the dial from covering,
             // while the button covers again.
             s.group->alpha = 1.0f;
             s.dial->color = engine::Color(1.0f, 0.8f, 0.8f);
         }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Both screens get the same change before either draws, which keeps their frames
        // comparable.
        step.change(covered);
        step.change(whole);
        const engine::PixelBuffer a = covered.Frame(), b = whole.Frame();
        EXPECT_EQ(DifferingPixels(a, b), 0);
        // Equal frames alone would prove little, as a renderer that never left anything out would
        // pass; this checks that pixels really were promised where expected, and none where not.
        EXPECT_EQ(covered.Covered() > 0, step.coversSomething) << covered.Covered() << " pixels promised";
        EXPECT_EQ(whole.Covered(), 0);
    }
    // Read once at the end, after every step has drawn its frame.
    EXPECT_EQ(covered.screen.GetDisplay().GetRenderer().BrokenPromises(), 0);
}
