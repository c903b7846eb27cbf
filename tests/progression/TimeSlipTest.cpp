// The time slip's arithmetic: splits where the samples cross them, the marks measured back from
// the finish line, the trap speed, the rival's time, and the margin's sign and rounding.

#include <gtest/gtest.h>

#include "progression/TimeSlip.h"

#include <cmath>

namespace {

using Point = TimeSlip::Point;

constexpr float FRAME_SEC = 1.0f / 60.0f;
constexpr float ACCELERATION = 4.0f;  // m/s², a car that pulls evenly all the way

// Seconds an even pull needs to cover d metres from a standing start.
float SecToCover(float d) { return std::sqrt(2.0f * d / ACCELERATION); }

// An even pull sampled once a frame until the car's centre has covered `centreAtLineM`, where it
// meets the line of a course `courseM` long.
TimeSlip EvenPull(float centreAtLineM, float courseM) {
    TimeSlip slip;
    const float lineSec = SecToCover(centreAtLineM);
    float t = 0.0f;
    for (; t < lineSec; t += FRAME_SEC) slip.Sample(t, 0.5f * ACCELERATION * t * t, ACCELERATION * t);
    // The car at the line; the race clock reads the frame before.
    slip.Sample(lineSec, centreAtLineM, ACCELERATION * lineSec);
    slip.Finish(t - FRAME_SEC, courseM);
    return slip;
}

TEST(TimeSlip, ACrossingIsInterpolatedBetweenTheSamplesEitherSideOfIt) {
    const std::vector<Point> samples{{0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 20.0f}, {2.0f, 30.0f, 20.0f}, {3.0f, 25.0f, 5.0f}};
    struct Case {
        float distance;
        std::optional<float> sec, speed;
    };
    for (const Case& c : {Case{5.0f, 0.5f, 10.0f}, Case{10.0f, 1.0f, 20.0f}, Case{20.0f, 1.5f, 20.0f},
                          Case{0.0f, 0.0f, 0.0f}, Case{30.0f, 2.0f, 20.0f}, Case{30.5f, {}, {}}}) {
        const std::optional<Point> p = TimeSlip::CrossingAtDistance(samples, c.distance);
        ASSERT_EQ(p.has_value(), c.sec.has_value()) << c.distance << " m";
        if (!p) continue;
        EXPECT_FLOAT_EQ(p->sec, *c.sec) << c.distance << " m";
        EXPECT_FLOAT_EQ(p->speedMps, *c.speed) << c.distance << " m";
    }
    // The speed's first crossing counts, even when the car is slowed below it again.
    const std::vector<Point> hit{{0, 0, 0}, {1, 5, 10}, {2, 20, 30}, {3, 40, 12}, {4, 60, 40}};
    EXPECT_FLOAT_EQ(TimeSlip::CrossingAtSpeed(hit, 20.0f)->sec, 1.5f);
    EXPECT_FALSE(TimeSlip::CrossingAtSpeed(hit, 41.0f));
}

TEST(TimeSlip, TheMarksAreMeasuredBackFromTheLineTheCarMetAtTheCoursesLength) {
    // The car's centre is 2.6 m short of 400 when its nose breaks the tape.
    const TimeSlip slip = EvenPull(397.4f, 400.0f);
    ASSERT_TRUE(slip.Finished);
    EXPECT_NEAR(*slip.ZeroTo100Sec, TimeSlip::ZERO_TO_SPEED_MPS / ACCELERATION, 1e-4);
    EXPECT_NEAR(*slip.ShortSplitSec, SecToCover(97.4f), 1e-4);
    EXPECT_NEAR(*slip.LongSplitSec, SecToCover(197.4f), 1e-4);
    EXPECT_NEAR(*slip.LongSplitSpeedMps, ACCELERATION * SecToCover(197.4f), 1e-3);
    EXPECT_LT(slip.FinishSec, SecToCover(397.4f)) << "the race clock's own reading";
    EXPECT_GT(slip.FinishSec, SecToCover(397.4f) - FRAME_SEC);
    EXPECT_NEAR(*slip.TrapSpeedMps, 20.0f / (SecToCover(397.4f) - SecToCover(377.4f)), 1e-3);
    EXPECT_FLOAT_EQ(slip.TopSpeedMps, ACCELERATION * SecToCover(397.4f));
    EXPECT_LT(*slip.TrapSpeedMps, slip.TopSpeedMps) << "the trap averages the last 20 m";
}

TEST(TimeSlip, MarksTheCarNeverReachedStayEmpty) {
    // A crawl to a 150 m line at 20 m/s: never 100 km/h, no 200 m mark on the course.
    TimeSlip slip;
    for (int frame = 0; frame <= 450; ++frame) slip.Sample(frame * FRAME_SEC, frame * FRAME_SEC * 20.0f, 20.0f);
    slip.Finish(7.5f, 150.0f);
    EXPECT_FALSE(slip.ZeroTo100Sec);
    EXPECT_NEAR(*slip.ShortSplitSec, 5.0f, 1e-4);
    EXPECT_FALSE(slip.LongSplitSec);
    EXPECT_FALSE(slip.LongSplitSpeedMps);
    EXPECT_NEAR(*slip.TrapSpeedMps, 20.0f, 1e-2);
    // Samples after the line change nothing.
    slip.Sample(8.0f, 160.0f, 90.0f);
    EXPECT_FLOAT_EQ(slip.TopSpeedMps, 20.0f);
    // A slip never finished shows no margin.
    TimeSlip unfinished;
    unfinished.SetRivalTime(10.0f);
    EXPECT_FALSE(unfinished.MarginMs());
}

TEST(TimeSlip, TheRivalsTimeIsItsCrossingOrElseItsProjection) {
    TimeSlip slip = EvenPull(397.4f, 400.0f);  // 14.096 s
    EXPECT_FALSE(slip.MarginMs()) << "no rival time yet";
    slip.EstimateRivalTime(20.0f, 30.0f, 15.0f);
    EXPECT_FLOAT_EQ(*slip.RivalSec, 22.0f);
    EXPECT_TRUE(slip.RivalEstimated);
    slip.EstimateRivalTime(20.0f, 30.0f, 0.5f);
    EXPECT_FALSE(slip.RivalSec) << "a rival that has all but stopped has no time";
    slip.SetRivalTime(23.5f);
    slip.EstimateRivalTime(24.0f, 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(*slip.RivalSec, 23.5f) << "a crossing is never replaced by an estimate";
    EXPECT_FALSE(slip.RivalEstimated);
}

TEST(TimeSlip, TheMarginIsTheDifferenceOfTheTwoShownTimesSignedByWhoWasAhead) {
    struct Case {
        float player, rival;
        bool won;
        const char* culture;
        const char* text;
    };
    const Case cases[] = {
        {17.5880f, 18.0000f, true, "en-US", "\u22120.412"},
        {18.7910f, 17.5880f, false, "en-US", "+1.203"},
        {1069.0f / 60.0f, 1107.0f / 60.0f, true, "en-US", "\u22120.633"},  // whole frames: 17.817 and 18.450
        {12.0f, 12.0f, true, "en-US", "\u22120.000"},   // the same frame, the player's contact first
        {12.0f, 12.0f, false, "en-US", "+0.000"},       // the same frame, the rival's contact first
        {10.0004f, 10.0006f, true, "en-US", "\u22120.001"},  // shown 10.000 against 10.001
        {10.0006f, 10.0004f, false, "en-US", "+0.001"},
        {20.0f, 121.25f, true, "en-US", "\u2212101.250"},
        {18.7910f, 17.5880f, false, "ru", "+1,203"},
    };
    for (const Case& c : cases) {
        TimeSlip slip;
        slip.Sample(c.player, 400.0f, 30.0f);
        slip.Finish(c.player, 400.0f);
        slip.SetRivalTime(c.rival);
        const std::optional<long long> margin = slip.MarginMs();
        ASSERT_TRUE(margin);
        EXPECT_EQ(TimeSlip::FormatMargin(*margin, c.won, c.culture), c.text) << c.player << " against " << c.rival;
        EXPECT_EQ(*margin, TimeSlip::ShownMilliseconds(c.player) - TimeSlip::ShownMilliseconds(c.rival));
    }
    EXPECT_EQ(TimeSlip::ShownMilliseconds(7.5f), 7500);
    EXPECT_EQ(TimeSlip::ShownMilliseconds(123.4567f), 123457);
}

}  // namespace
