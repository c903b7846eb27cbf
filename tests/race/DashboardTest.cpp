// The race's dashboard: the gear indicator follows the gearbox (N before the start), the shift
// light is lit exactly while the needle is in the PERFECT zone the next up-shift is judged on,
// both position bars say whose they are, and the DEBUG button shows only when asked for.
#include "race/RaceSceneFixture.h"

#include "core/DialogParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"

namespace {

class DashboardTest : public testing_support::RaceSceneFixture {
protected:
    std::string Shown(std::string_view path) {
        return dialog_parts::Require<engine::Text>(*FindAnywhere(world, "CanvasRace"), path, "Text").text;
    }
    bool LightLit() {
        const auto* light = FindAnywhere(world, "ImageShiftLight")->GetComponent<engine::Image>();
        return light->color.g > 0.9f;
    }
};

TEST_F(DashboardTest, TheGearIndicatorAndTheShiftLightFollowTheCar) {
    AddDriver(RaceDriver::Skill::GOOD);  // shifts past the PERFECT zone, so the light goes on and off
    StartRace();
    EXPECT_EQ(Shown("ImageMeterArea/TextGear"), "N");
    EXPECT_EQ(Shown("ImageMeterArea/TextGearTitle"), "GEAR");
    EXPECT_EQ(Shown("SliderPlayerPosition/ImagePositionLabel/TextPositionLabel"), "YOU");
    EXPECT_EQ(Shown("SliderEnemyPosition/ImagePositionLabel/TextPositionLabel"), "RIVAL");
    PlayerVehicleController* player = race->Player();
    int litFrames = 0, darkFrames = 0, gearsSeen = 0, lastGear = 0;
    for (float t = 0.0f; t < 20.0f && !race->ResultRecorded(); t += FRAME) {
        Frame();
        const int gear = player->GearPos();
        EXPECT_EQ(Shown("ImageMeterArea/TextGear"), gear == 0 ? "N" : std::to_string(gear));
        if (gear != lastGear) ++gearsSeen, lastGear = gear;
        // The light against the zone the meter shows: that of the gear above.
        VehicleInfo& row = *player->Vehicle();
        if (gear >= 1 && gear < row.TotalGearCount && race->Mode() == RaceMode::RACING) {
            ShiftChangeRPMManager zones = row.ShiftZones();
            zones.Init(row.EngineMaxRPM(), row.EnginePeakPowerRPM(), row.EnginePeakTorqueRPM(), gear + 1);
            const float rpm = player->EngineRPM();
            const bool inZone = rpm >= zones.PerfectFrom && rpm <= zones.PerfectTo;
            EXPECT_EQ(LightLit(), inZone) << rpm << " rpm in gear " << gear;
            (inZone ? litFrames : darkFrames)++;
        }
    }
    EXPECT_GE(gearsSeen, 3);
    EXPECT_GT(litFrames, 0);
    EXPECT_GT(darkFrames, 0);
}

TEST_F(DashboardTest, TheDebugButtonShowsOnlyWhenAskedFor) {
    for (bool asked : {false, true}) {
        showDebugControls = asked;
        StartRace();
        EXPECT_EQ(FindAnywhere(world, "ButtonDebug")->ActiveInHierarchy(), asked);
    }
}

}  // namespace
