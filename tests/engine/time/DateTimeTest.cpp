/*
 * Pins down the tick arithmetic, the packed 64-bit form and the time zone conversions of DateTime.
 * Calendar fields become ticks counted from year 1, and the packed form adds the kind in the top
 * two bits. Local values are packed as UTC ticks, so those tests first fix the process's zone and
 * then check both directions. The remaining tests cover range limits, arithmetic in seconds and
 * the wall clock.
 */
#include "engine/time/DateTime.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using testing_support::ScopedTimeZone;

// A POSIX zone rule, whose sign is reversed: CET-1 lies one hour ahead of UTC. Summer time runs
// from the last Sunday of March (M3.5.0) to the last Sunday of October at 03:00.
constexpr const char* CENTRAL_EUROPE = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr std::int64_t HOUR = 3600 * DateTime::TICKS_PER_SECOND;

// Impossible fields fail the test but still return a default DateTime, so the empty optional is
// not read.
DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    auto dt = DateTime::FromCalendar(y, mo, d, h, mi, s, 0, kind);
    EXPECT_TRUE(dt.has_value());
    return dt.value_or(DateTime{});
}

TEST(DateTimeTest, CalendarFieldsMapToTicksAndBack) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
    };
    // One millisecond is 10,000 ticks, so the last row, at 999 ms, stops 9,999 ticks short of
    // MAX_TICKS.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UNIX_EPOCH_TICKS},
        {2000, 2, 29, 13, 45, 30, 250, 630'874'287'302'500'000},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MAX_TICKS - 9'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const auto dt = DateTime::FromCalendar(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        ASSERT_TRUE(dt);
        EXPECT_EQ(dt->Ticks(), c.ticks);
        EXPECT_EQ((std::array{dt->Year(), dt->Month(), dt->Day(), dt->Hour(), dt->Minute(), dt->Second(),
                              dt->Millisecond()}),
                  (std::array{c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms}));
    }
}

// 1900 divides by 100 but not by 400, so it has no 29 February. The accepted date at the end shows
// that the leap day and the last second of a day are not refused too.
TEST(DateTimeTest, RejectsImpossibleCalendarFields) {
    EXPECT_FALSE(DateTime::FromCalendar(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCalendar(1900, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCalendar(2024, 13, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCalendar(2024, 4, 31, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCalendar(0, 1, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCalendar(2024, 1, 1, 24, 0, 0));
    EXPECT_TRUE(DateTime::FromCalendar(2024, 2, 29, 23, 59, 59));
}

TEST(DateTimeTest, PacksUnspecifiedAndUtcTicksAsTheyAre) {
    const DateTime utc = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime plain = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Unspecified);
    // Bit 62 marks UTC, while an unspecified kind sets no bit and packs to the bare ticks.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (std::int64_t{1} << 62));
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
    for (const DateTime& dt : {utc, plain}) {
        const auto back = DateTime::FromBinary(dt.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), dt.Ticks());
        EXPECT_EQ(back->Kind(), dt.Kind());
    }
}

TEST(DateTimeTest, PacksLocalTimeAsUtcTicksWithTheLocalBit) {
    ScopedTimeZone zone("JST-9");
    const DateTime local = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    const DateTime utc = At(2024, 5, 1, 3, 0, 0, DateTimeKind::Utc);
    const std::int64_t packed = local.ToBinary();
    EXPECT_LT(packed, 0);
    // Noon in a zone nine hours ahead is 03:00 UTC, and those are the ticks stored. The local mark
    // is bit 63, the sign bit, so the packed value is negative and the comparison is made
    // unsigned.
    EXPECT_EQ(static_cast<std::uint64_t>(packed), static_cast<std::uint64_t>(utc.Ticks()) | (1ULL << 63));
    const auto back = DateTime::FromBinary(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    EXPECT_EQ(back->Ticks(), local.Ticks());
}

// One fixed offset for the zone would pass for one of these dates and be an hour out for the
// other: July is two hours ahead of UTC, January one.
TEST(DateTimeTest, LocalPackingUsesTheOffsetOfThatInstant) {
    ScopedTimeZone zone(CENTRAL_EUROPE);
    const DateTime summer = At(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    const DateTime winter = At(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime().Ticks(), summer.Ticks() - 2 * HOUR);
    EXPECT_EQ(winter.ToUniversalTime().Ticks(), winter.Ticks() - 1 * HOUR);
    for (const DateTime& dt : {summer, winter}) {
        const auto back = DateTime::FromBinary(dt.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), dt.Ticks()) << dt.ToString();
        EXPECT_EQ(back->ToUniversalTime().Ticks(), dt.ToUniversalTime().Ticks());
    }
}

TEST(DateTimeTest, LocalTimeBeforeTheZoneOffsetWrapsBelowZeroAndBack) {
    ScopedTimeZone zone("JST-9");
    const DateTime early(HOUR, DateTimeKind::Local);  // 0001-01-01 01:00 local is 15:00 UTC the day before
    const std::int64_t packed = early.ToBinary();
    // One hour minus the nine-hour offset is -8 hours, which does not fit an unsigned tick field.
    // Masked to 62 bits it becomes 2^62 minus 8 hours, and unpacking must recognise that as a
    // negative time rather than reject it as past MAX_TICKS.
    EXPECT_EQ(packed & 0x3FFF'FFFF'FFFF'FFFF, (std::int64_t{1} << 62) - 8 * HOUR);
    const auto back = DateTime::FromBinary(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), early.Ticks());
}

TEST(DateTimeTest, RejectsPackedValuesOutsideTheCalendar) {
    // The limit applies to the ticks without the kind bits, so the UTC mark does not change the
    // result.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
    EXPECT_FALSE(DateTime::FromBinary((std::int64_t{1} << 62) | (DateTime::MAX_TICKS + 1)));
    EXPECT_TRUE(DateTime::FromBinary(DateTime::MAX_TICKS));
}

TEST(DateTimeTest, LocalAndUniversalViewsAgreeOnTheInstant) {
    ScopedTimeZone zone(CENTRAL_EUROPE);
    const DateTime utc = DateTime::FromUnixSeconds(1'720'000'000);  // 2024-07-03 09:46:40 UTC
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 11);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToUnixSeconds(), 1'720'000'000);
    // One second before the Unix epoch must stay negative through the round trip.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToUnixSeconds(), -1);
}

TEST(DateTimeTest, ArithmeticInSecondsKeepsKindAndStaysInRange) {
    const DateTime start = At(2024, 12, 31, 23, 50, 0, DateTimeKind::Local);
    const DateTime later = start.AddSeconds(900);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ(later.ToString(), "2025-01-01 00:05:00");
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 900.0);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -900.0);
    EXPECT_EQ(start.AddSeconds(0.25).Millisecond(), 250);
    // Huge steps stop at the ends of the calendar. Converting such a double straight to a 64-bit
    // integer would be undefined behaviour.
    EXPECT_EQ(start.AddSeconds(1e300).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(start.AddSeconds(-1e300).Ticks(), DateTime::MIN_TICKS);
}

TEST(DateTimeTest, WallClockIsLocalAndNearUtc) {
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GT(utc.Year(), 2020);
    // This runs in whatever zone the machine has. The two clock readings are taken one after the
    // other, so the minute of slack absorbs a slow run but not a wrong zone offset.
    EXPECT_LT(std::abs(local.ToUniversalTime().SecondsSince(utc)), 60.0);
}

}  // namespace
