// Shift judgement: the zone borders per gear, who owns the borders, and the GOOD range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vehicles/ShiftChangeRPMManager.h"

namespace {

// The expected borders are whole multiples of one width w around the peak: PERFECT reaches w
// either side, GOOD 2w, EARLY and LATE 3w. For this engine w is 350 RPM in gear 0 and shrinks by
// 35 per gear. Gear 2 gives w = 280, so PERFECT is 4720 to 5280 and TOO_EARLY ends at 5000 - 840 =
// 4160. Gear 10 would reach zero, hence the floor.
TEST(ShiftZones, BordersNarrowWithTheGear) {
    struct Case {
        int gear;
        float tooEarlyTo, goodFrom, perfectFrom, perfectTo, goodTo, lateTo;
    };
    // An engine of 7000 RPM with its peak power at 5000 RPM.
    const Case cases[] = {
        {0, 3950, 4300, 4650, 5350, 5700, 6050}, {1, 4055, 4370, 4685, 5315, 5630, 5945},
        {2, 4160, 4440, 4720, 5280, 5560, 5840}, {5, 4475, 4650, 4825, 5175, 5350, 5525},
        {10, 4910, 4940, 4970, 5030, 5060, 5090},  // width held at the 30 RPM floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear);
        ShiftChangeRPMManager z;
        // The third argument does not move the borders: 1234 here and 0 in the next test give the
        // same ones for gear 1.
        z.Init(7000, 5000, 1234, c.gear);
        EXPECT_EQ(z.TooEarlyFrom, 0.0f);
        EXPECT_EQ(z.TooEarlyTo, c.tooEarlyTo);
        EXPECT_EQ(z.EarlyFrom, c.tooEarlyTo);
        EXPECT_EQ(z.EarlyTo, c.goodFrom);
        EXPECT_EQ(z.Good_1_From, c.goodFrom);
        EXPECT_EQ(z.Good_1_To, c.perfectFrom);
        EXPECT_EQ(z.PerfectFrom, c.perfectFrom);
        EXPECT_EQ(z.PerfectTo, c.perfectTo);
        EXPECT_EQ(z.Good_2_From, c.perfectTo);
        EXPECT_EQ(z.Good_2_To, c.goodTo);
        EXPECT_EQ(z.LateFrom, c.goodTo);
        EXPECT_EQ(z.LateTo, c.lateTo);
        EXPECT_EQ(z.TooLateFrom, c.lateTo);
        EXPECT_EQ(z.TooLateTo, 7000.0f);

        // Ties: below the peak a zone owns its lower border, above it its upper one.
        EXPECT_EQ(z.GetShiftChangeTiming(c.tooEarlyTo), ShiftChangeTiming::EARLY);
        EXPECT_EQ(z.GetShiftChangeTiming(c.goodFrom), ShiftChangeTiming::GOOD);
        EXPECT_EQ(z.GetShiftChangeTiming(c.perfectFrom), ShiftChangeTiming::PERFECT);
        EXPECT_EQ(z.GetShiftChangeTiming(c.perfectTo), ShiftChangeTiming::PERFECT);
        EXPECT_EQ(z.GetShiftChangeTiming(c.goodTo), ShiftChangeTiming::GOOD);
        EXPECT_EQ(z.GetShiftChangeTiming(c.lateTo), ShiftChangeTiming::LATE);
    }
}

TEST(ShiftZones, ClassifiesFirstGear) {
    ShiftChangeRPMManager z;
    z.Init(7000, 5000, 0, 1);
    // Values sit on or just beside the gear 1 borders, where w is 315. Negative RPM still counts
    // as TOO_EARLY although that zone starts at 0. NaN compares false with any border, and its
    // expected answer is GOOD.
    const std::pair<float, ShiftChangeTiming> cases[] = {
        {-50.0f, ShiftChangeTiming::TOO_EARLY}, {0.0f, ShiftChangeTiming::TOO_EARLY},
        {4054.9f, ShiftChangeTiming::TOO_EARLY}, {4369.9f, ShiftChangeTiming::EARLY},
        {4684.9f, ShiftChangeTiming::GOOD},     {4685.0f, ShiftChangeTiming::PERFECT},
        {5315.0f, ShiftChangeTiming::PERFECT},  {5315.1f, ShiftChangeTiming::GOOD},
        {5630.0f, ShiftChangeTiming::GOOD},     {5630.1f, ShiftChangeTiming::LATE},
        {5945.0f, ShiftChangeTiming::LATE},     {6500.0f, ShiftChangeTiming::TOO_LATE},
        {7500.0f, ShiftChangeTiming::TOO_LATE},  // above the engine's maximum still TOO_LATE
        {std::numeric_limits<float>::quiet_NaN(), ShiftChangeTiming::GOOD},
    };
    for (auto [rpm, timing] : cases) EXPECT_EQ(z.GetShiftChangeTiming(rpm), timing) << rpm;
}

TEST(ShiftZones, UnsetEngineCollapsesAroundZero) {
    ShiftChangeRPMManager z;
    // With zeros throughout, the width falls back to its 30 RPM floor, so the borders lie at three
    // times that, -90 and 90.
    z.Init(0, 0, 0, 0);
    EXPECT_EQ(z.TooEarlyTo, -90.0f);
    EXPECT_EQ(z.LateTo, 90.0f);
    EXPECT_EQ(z.GetShiftChangeTiming(91), ShiftChangeTiming::TOO_LATE);
    EXPECT_EQ(z.GetShiftChangeTiming(0), ShiftChangeTiming::PERFECT);
}

}  // namespace
