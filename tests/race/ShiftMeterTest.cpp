// What the meter shows is what is judged: for every car of the garage and every gear it can
// shift up from, the GOOD and PERFECT arcs drawn on the dial while in that gear are, to the
// rpm, the zones the race judges that up-shift on.
#include "race/RaceSceneFixture.h"

#include "engine/ui/Image.h"
#include "race/ShiftZoneMeter.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/ShiftJudgement.h"

#include <cmath>

namespace {

class ShiftMeterTest : public testing_support::RaceSceneFixture {
protected:
    // The rpm range an arc covers on the dial, read back from the picture's fill.
    struct Arc {
        bool shown = false;
        float min = 0.0f, max = 0.0f;
    };
    Arc Drawn(std::string_view zone) {
        engine::GameObject* object = FindAnywhere(world, zone);
        const auto* image = object->GetComponent<engine::Image>();
        Arc arc;
        arc.shown = object->ActiveSelf();
        arc.min = (image->fillOriginDegrees - 180.0f) / 180.0f * CO::ENGINE_METER_MAX_RPM;
        arc.max = arc.min + image->fillAmount * CO::ENGINE_METER_MAX_RPM;
        return arc;
    }
    void IntoGear(int gear) {
        player->Physics()->GetVehicle()->ShiftInto(gear);
        ASSERT_TRUE(RunUntil([&] { return player->GearPos() == gear && !player->Physics()->GetVehicle()->GetTransmission().IsShifting(); }, 3.0f));
        Frame();
    }
    PlayerVehicleController* player = nullptr;
};

TEST_F(ShiftMeterTest, TheDrawnArcsAreTheZonesTheNextUpShiftIsJudgedOnForEveryCarAndGear) {
    int checked = 0;
    for (std::size_t car = 0; car < players->VehicleInfoList.size(); ++car) {
        players->SelectLastUseVehicle(static_cast<int>(car));
        StartRace();
        player = race->Player();
        VehicleInfo& row = *player->Vehicle();
        for (int gear = 1; gear < row.TotalGearCount; ++gear) {
            SCOPED_TRACE(row.ID + " in gear " + std::to_string(gear));
            IntoGear(gear);
            const Arc good = Drawn("ImageShiftZoneGood"), perfect = Drawn("ImageShiftZonePerfect");
            ASSERT_TRUE(good.shown && perfect.shown);
            // The shift out of this gear is judged once the car is in the next one.
            auto judged = [&](float rpm) { return ShiftJudgement::Judge(row, gear + 1, rpm); };
            EXPECT_EQ(judged(perfect.min + 0.5f), ShiftChangeTiming::PERFECT) << perfect.min;
            EXPECT_EQ(judged(perfect.max - 0.5f), ShiftChangeTiming::PERFECT) << perfect.max;
            EXPECT_EQ(judged(perfect.min - 1.0f), ShiftChangeTiming::GOOD);
            EXPECT_EQ(judged(perfect.max + 1.0f), ShiftChangeTiming::GOOD);
            EXPECT_EQ(judged(good.min + 0.5f), ShiftChangeTiming::GOOD) << good.min;
            EXPECT_EQ(judged(good.max - 0.5f), ShiftChangeTiming::GOOD) << good.max;
            EXPECT_EQ(judged(good.min - 1.0f), ShiftChangeTiming::EARLY);
            EXPECT_EQ(judged(good.max + 1.0f), ShiftChangeTiming::LATE);
            ++checked;
        }
        IntoGear(row.TotalGearCount);
        EXPECT_FALSE(Drawn("ImageShiftZonePerfect").shown) << row.ID << ": no up-shift is left in the top gear";
        EXPECT_FALSE(Drawn("ImageShiftZoneGood").shown);
    }
    EXPECT_GE(checked, 20) << "every car, every gear below its top";
}

TEST_F(ShiftMeterTest, AShiftInsideTheDrawnPerfectArcIsPerfectInTheRace) {
    // The race's own judgement of a real shift event, not only the rule's.
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 20.0f));
    player = race->Player();
    ASSERT_TRUE(RunUntil([&] { return player->GearPos() == 1 && !player->Physics()->GetVehicle()->GetTransmission().IsShifting(); }, 3.0f));
    Frame();
    const Arc perfect = Drawn("ImageShiftZonePerfect");
    IntoGear(2);  // the car is in the gear the shift went into when the gearbox reports it
    player->OnShift({1, 2, perfect.min + 1.0f, true});
    EXPECT_EQ(player->LastShiftTiming(), ShiftChangeTiming::PERFECT);
}

}  // namespace
