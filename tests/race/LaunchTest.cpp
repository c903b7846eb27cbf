// The start of a race: at the line the meter shows the car's launch band (and the shift light
// lights in its PERFECT middle), at GO the start is judged by the revs it is made at and shown,
// with a perfect start's rumble; it is no up-shift (nothing judged, the perfect-shift goal
// untouched), and what it is worth is the race's own physics: a perfect start finishes ahead of
// a bog and a wheelspin.
#include "race/RaceSceneFixture.h"

#include "core/DialogParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/RaceFeel.h"
#include "race/ShiftZoneMeter.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/LaunchBand.h"

#include <optional>

namespace {

class LaunchTest : public testing_support::RaceSceneFixture {
protected:
    engine::Text& TextAt(std::string_view path) {
        return dialog_parts::Require<engine::Text>(*FindAnywhere(world, "CanvasRace"), path, "Text");
    }
    // The RPM span an arc covers on the dial, read back from its picture's fill.
    std::pair<float, float> Arc(std::string_view zone) {
        const auto* image = FindAnywhere(world, zone)->GetComponent<engine::Image>();
        const float min = (image->fillOriginDegrees - 180.0f) / 180.0f * CO::ENGINE_METER_MAX_RPM;
        return {min, min + image->fillAmount * CO::ENGINE_METER_MAX_RPM};
    }
    // A frame with the player's finger on the throttle or off it, as the finger moves.
    void ThrottleFrame(bool press) {
        if (press != pressed) {
            const engine::RectF r = FindAnywhere(world, "ButtonThrottle")->GetComponent<engine::RectTransform>()->CanvasRect();
            const engine::Vector2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            frontend.Inject(engine::InputEvent::Pointer(
                press ? engine::InputEvent::Type::PointerDown : engine::InputEvent::Type::PointerUp, at));
            pressed = press;
        }
        Frame();
    }
    // Through the count-down to GO, the player holding the engine near the revs `aim` picks from
    // the car's band with taps of the throttle (none: left at idle).
    void CountDownHolding(std::optional<float> (*aim)(const LaunchBand&)) {
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 15.0f));
        ASSERT_TRUE(race->Player()->GetLaunchBand().IsMeasured());
        const std::optional<float> rpm = aim(race->Player()->GetLaunchBand());
        // A tap lifts the needle by some 300 RPM, which then sinks slowly: tapped as it sinks
        // past half a tap below the aim, it hovers around it.
        while (race->Mode() == RaceMode::COUNT_DOWN)
            ThrottleFrame(rpm && race->Player()->EngineRPM() < *rpm - HALF_A_TAP_RPM);
        ThrottleFrame(false);
    }
    static constexpr float HALF_A_TAP_RPM = 150.0f;
    bool pressed = false;
};

TEST_F(LaunchTest, AtTheLineTheMeterShowsTheLaunchBandAndFromGoTheFirstShiftsZones) {
    StartRace();
    PlayerVehicleController* player = race->Player();
    const LaunchBand& band = player->GetLaunchBand();
    // Measured a few launches a frame: known well before the count-down, shown from then on.
    ASSERT_TRUE(RunUntil([&] { return band.IsMeasured(); }, 1.0f));
    Frame();
    EXPECT_TRUE(player->IsShowingLaunchBand());
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 15.0f));
    const auto [goodMin, goodMax] = Arc("ImageShiftZoneGood");
    const auto [perfectMin, perfectMax] = Arc("ImageShiftZonePerfect");
    EXPECT_NEAR(goodMin, band.goodMin, 0.5f);
    EXPECT_NEAR(goodMax, band.goodMax, 0.5f);
    EXPECT_NEAR(perfectMin, band.perfectMin, 0.5f);
    EXPECT_NEAR(perfectMax, band.perfectMax, 0.5f);
    engine::Text& caption = TextAt("ImageMeterArea/TextLaunchBand");
    EXPECT_TRUE(caption.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(caption.text, "LAUNCH");
    // The shift light lights while the revs are in the band's PERFECT middle.
    auto lit = [&] { return FindAnywhere(world, "ImageShiftLight")->GetComponent<engine::Image>()->color.g > 0.9f; };
    EXPECT_FALSE(lit()) << "at idle";
    const float middle = 0.5f * (band.perfectMin + band.perfectMax);
    for (int i = 0; i < 30; ++i) ThrottleFrame(player->EngineRPM() < middle - HALF_A_TAP_RPM);
    ThrottleFrame(false);
    const float rpm = player->EngineRPM();
    ASSERT_TRUE(rpm >= band.perfectMin && rpm <= band.perfectMax) << rpm << " RPM: the taps missed the middle";
    EXPECT_TRUE(lit()) << rpm;
    for (int i = 0; i < 120 && player->EngineRPM() >= band.perfectMin; ++i) ThrottleFrame(false);
    EXPECT_FALSE(lit()) << "sunk below the band at " << player->EngineRPM();
    // From GO the meter shows the zones the shift out of first gear is judged on.
    ASSERT_TRUE(RunUntil([&] { return player->GearPos() == 1; }, 5.0f));
    Frame();
    float zoneMin = 0.0f, zoneMax = 0.0f;
    player->Vehicle()->GetShiftZoneRange(2, ShiftChangeTiming::GOOD, zoneMin, zoneMax);
    EXPECT_NEAR(Arc("ImageShiftZoneGood").first, zoneMin, 0.5f);
    EXPECT_NEAR(Arc("ImageShiftZoneGood").second, zoneMax, 0.5f);
    EXPECT_FALSE(caption.GetGameObject().ActiveInHierarchy());
}

TEST_F(LaunchTest, ARaceThatLeavesTheStartUnjudgedMeasuresNoBandAndShowsNone) {
    judgeLaunch = false;  // as a replay of a run races
    StartRace();
    PlayerVehicleController* player = race->Player();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 15.0f));
    EXPECT_FALSE(player->GetLaunchBand().IsMeasured());
    EXPECT_FALSE(player->IsShowingLaunchBand());
    EXPECT_FALSE(TextAt("ImageMeterArea/TextLaunchBand").GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 5.0f));
    Frame();
    EXPECT_FALSE(player->LaunchResult().has_value());
    EXPECT_FALSE(TextAt("TextLaunchResult").GetGameObject().ActiveInHierarchy());
}

TEST_F(LaunchTest, TheStartIsJudgedByItsRevsAtGoAndIsWorthWhatThePhysicsMakesOfIt) {
    AddDriver(RaceDriver::Skill::PERFECT);
    struct Case {
        const char* how;
        std::optional<float> (*revs)(const LaunchBand&);
        LaunchTiming judged;
        const char* shown;
        int rumbles;
        float finishSec = 0.0f;
    } cases[] = {
        {"at idle", [](const LaunchBand&) { return std::optional<float>(); }, LaunchTiming::BOG, "BOG!", 0},
        {"in the band's PERFECT middle",
         [](const LaunchBand& b) { return std::optional<float>(0.5f * (b.perfectMin + b.perfectMax)); },
         LaunchTiming::PERFECT, "PERFECT LAUNCH!", 1},
        {"flat out", [](const LaunchBand& b) { return std::optional<float>(b.topRPM + 1000.0f); }, LaunchTiming::WHEELSPIN,
         "WHEELSPIN!", 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.how);
        StartRace();
        PlayerVehicleController* player = race->Player();
        CountDownHolding(c.revs);
        ASSERT_TRUE(player->LaunchResult().has_value());
        EXPECT_EQ(*player->LaunchResult(), c.judged);
        engine::Text& shown = TextAt("TextLaunchResult");
        EXPECT_TRUE(shown.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(shown.text, c.shown);
        // The shift into first gear is the start, not a shift.
        ASSERT_TRUE(RunUntil([&] { return player->GearPos() == 1; }, 2.0f));
        Frame();
        EXPECT_EQ(player->JudgedShiftCount(), 0);
        EXPECT_TRUE(player->IsPerfectShift);
        EXPECT_EQ(world.FindObjectOfType<RaceFeel>()->Rumbles(), c.rumbles);
        ASSERT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 40.0f));
        EXPECT_TRUE(race->Result()->IsDonePerfectShift) << "the driver's shifts were all perfect";
        c.finishSec = race->Result()->GoalTime;
    }
    std::printf("S_001, family car, perfect shifts: a bog %.3f s, a perfect start %.3f s, a wheelspin %.3f s\n",
                cases[0].finishSec, cases[1].finishSec, cases[2].finishSec);
    EXPECT_LT(cases[1].finishSec, cases[0].finishSec - 0.2f);
    EXPECT_LT(cases[1].finishSec, cases[2].finishSec - 0.2f);
}

}  // namespace
