// The dashboard: the needle's angle over the dial's arc, its binding to a vehicle from the
// dashboard template, and the gauge seen drawn headless ("dashboard.png" in the build folder).
#include "presentation/world/WorldComponents.h"
#include "engine/registration/EngineComponents.h"
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/HeadlessScreen.h"
#include "support/WorldFixture.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"
#include "vehiclephysics/dashboard/Dashboard.h"
#include "vehiclephysics/dashboard/RpmGauge.h"
#include "vehiclephysics/dashboard/SpeedReadout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The needle's turn on screen, as the widget draws it.
float ScreenAngleDeg(const engine::GameObject& needle) {
    const engine::Affine2D m = needle.GetComponent<engine::RectTransform>()->LocalToCanvas();
    const engine::Vector2 o = m.Apply({0.0f, 0.0f});
    const engine::Vector2 x = m.Apply({1.0f, 0.0f});
    float a = std::atan2(x.y - o.y, x.x - o.x) * 180.0f / 3.14159265f;
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

TEST(RpmGauge, MapsZeroToFullScaleOverTheDialsArcAndRestsOnItsStops) {
    vp::RpmGauge halfDial;   // the game's dial: 0 RPM at the left, clockwise over the top
    halfDial.MaxRPM = 8000.0f;
    struct Case {
        float rpm;
        float angle;
    };
    for (const Case& c : {Case{0.0f, 180.0f}, Case{2000.0f, 225.0f}, Case{4000.0f, 270.0f}, Case{8000.0f, 360.0f},
                          Case{9500.0f, 360.0f}, Case{-300.0f, 180.0f}}) {
        EXPECT_FLOAT_EQ(halfDial.NeedleAngleDeg(c.rpm), c.angle) << c.rpm;
    }
    vp::RpmGauge wide;   // a three-quarter dial with a smaller full scale
    wide.MaxRPM = 6000.0f;
    wide.ZeroAngleDeg = 135.0f;
    wide.SweepDeg = 270.0f;
    EXPECT_FLOAT_EQ(wide.NeedleAngleDeg(3000.0f), 270.0f);
    EXPECT_FLOAT_EQ(wide.NeedleAngleDeg(6000.0f), 405.0f);
    wide.MaxRPM = 0.0f;   // a broken scale never divides by zero
    EXPECT_FLOAT_EQ(wide.NeedleAngleDeg(3000.0f), 135.0f);
}

TEST(SpeedReadout, ShowsWholeKilometresPerHourWithoutSignWithinThreeDigits) {
    struct Case {
        float kmh;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "0"}, Case{99.5f, "100"}, Case{123.4f, "123"}, Case{-12.6f, "13"},
                          Case{1500.0f, "999"}, Case{NAN, "0"}}) {
        EXPECT_EQ(vp::SpeedReadout::Format(c.kmh), c.text) << c.kmh;
    }
}

class DashboardTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        vp::RegisterVehiclePhysicsComponents();
        RegisterWorldComponents();  // the templates carry their looks
        car = world.Instantiate("Prefabs/Vehicles/Vehicle_FamilyCar", {14.0f, 0.5f, 0.0f});
        ASSERT_NE(car, nullptr);
        controller = car->GetComponent<vp::VehicleController>();
        engine::GameObject& canvas = world.CreateGameObject("CanvasRace");
        canvas.AddComponent<engine::RectTransform>().Stretch();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject* board = world.Instantiate("Prefabs/UI/Dashboard");
        ASSERT_NE(board, nullptr);
        board->GetTransform().SetParent(&canvas.GetTransform(), false);
        dashboard = board->GetComponent<vp::Dashboard>();
        ASSERT_NE(dashboard, nullptr);
        needle = world.Find("ImageMeterNeedle");
        speed = world.Find("TextSpeed");
        ASSERT_NE(needle, nullptr);
        ASSERT_NE(speed, nullptr);
    }
    std::string SpeedText() const { return speed->GetComponent<engine::Text>()->text; }

    engine::GameObject* car = nullptr;
    vp::VehicleController* controller = nullptr;
    vp::Dashboard* dashboard = nullptr;
    engine::GameObject* needle = nullptr;
    engine::GameObject* speed = nullptr;
};

TEST_F(DashboardTest, BoundGaugeAndReadOutFollowTheVehicleAndDropToZeroWithoutIt) {
    Frame();
    EXPECT_NEAR(ScreenAngleDeg(*needle), 180.0f, 0.01f);   // unbound: at rest on 0 RPM
    EXPECT_EQ(SpeedText(), "0");

    dashboard->Bind(controller);
    dashboard->SetMaxRPM(8000.0f);
    controller->Inputs().Throttle = 1.0f;
    controller->GetVehicle()->ShiftInto(1);
    RunFor(2.5f);
    const float rpm = controller->EngineRPM();
    ASSERT_GT(rpm, 2500.0f);
    ASSERT_GT(controller->SpeedKmh(), 10.0f);
    EXPECT_NEAR(ScreenAngleDeg(*needle), 180.0f + 180.0f * rpm / 8000.0f, 0.05f);
    EXPECT_EQ(SpeedText(), vp::SpeedReadout::Format(controller->SpeedKmh()));

    dashboard->SetMaxRPM(rpm * 2.0f);   // half scale now
    EXPECT_NEAR(ScreenAngleDeg(*needle), 270.0f, 0.05f);
    dashboard->SetMaxRPM(-1.0f);        // refused: the scale stays
    EXPECT_NEAR(ScreenAngleDeg(*needle), 270.0f, 0.05f);

    world.Destroy(*car);
    Frame();
    Frame();
    EXPECT_NEAR(ScreenAngleDeg(*needle), 180.0f, 0.01f);
    EXPECT_EQ(SpeedText(), "0");
}

// Drawn headless: the red needle lies over the dial where the RPM puts it.
TEST(DashboardPicture, NeedleIsDrawnWhereTheRpmPutsIt) {
    testing_support::HeadlessScreen screen;
    ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
    engine::World& world = screen.GetWorld();
    engine::Display* display = &screen.GetDisplay();
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();  // the templates carry their looks

    engine::GameObject& canvas = world.CreateGameObject("CanvasRace");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject* board = world.Instantiate("Prefabs/UI/Dashboard");
    ASSERT_NE(board, nullptr);
    board->GetTransform().SetParent(&canvas.GetTransform(), false);
    engine::RectTransform* rect = board->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->SetAnchoredPosition({100.0f, 100.0f});   // the dial's hub lands at (280, 280)
    vp::RpmGauge* gauge = world.Find("ImageMeterNeedle")->GetComponent<vp::RpmGauge>();

    // Without a vehicle the needle rests on 0 RPM (pointing left); angles come from a
    // fixed RPM through a gauge whose full scale puts it where we look.
    auto redness = [&](float dx, float dy) {
        const engine::PixelBuffer frame = display->GetRenderer().ReadPixels();
        float sum = 0.0f;
        for (int y = -3; y <= 3; ++y)
            for (int x = -3; x <= 3; ++x) {
                const engine::Pixel& p = frame.At(280 + static_cast<int>(dx) + x, 280 + static_cast<int>(dy) + y);
                sum += static_cast<float>(p.r) - 0.5f * (static_cast<float>(p.g) + static_cast<float>(p.b));
            }
        return sum / 49.0f;
    };
    screen.NextFrame().SavePng("dashboard.png");
    EXPECT_TRUE(engine::Sprite::MissingPaths().empty());
    const float left = redness(-110.0f, 0.0f);
    const float up = redness(0.0f, -110.0f);
    EXPECT_GT(left, up + 60.0f);   // at 0 RPM the needle points at the left end of the dial

    gauge->ZeroAngleDeg = 270.0f;   // the same needle turned to the top of the dial
    screen.NextFrame().SavePng("dashboard_top.png");
    EXPECT_GT(redness(0.0f, -110.0f), redness(-110.0f, 0.0f) + 60.0f);
}
