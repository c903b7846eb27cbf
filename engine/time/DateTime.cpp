/*
 * Converts a tick count from 0001-01-01 to and from calendar fields, Unix seconds and a packed
 * 64-bit form. The calendar functions count days from 1970, and DAYS_TO_UNIX_EPOCH joins the two
 * scales. Every local conversion rests on LocalUtcOffsetTicks(), which answers for a UTC instant;
 * going from local to UTC therefore needs the search in LocalOffsetForLocalTicks().
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFF;     // bits 0-61
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000;  // 2^62
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000;    // bit 63: a local time
constexpr int KIND_SHIFT = 62;
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719'162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01 the era is 4, the year in it 369 and the day of
    // year 306, which sum to 719468 and give 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days from the day count first, so that dividing by 365 gives the year
    // within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March: 10 is January, which also adds one to the year below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : DAYS[m - 1];
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH); }

std::int64_t TimeOfDay(std::int64_t ticks) { return ticks % DateTime::TICKS_PER_DAY; }

std::int64_t ClampTicks(std::int64_t t) {
    return t < DateTime::MIN_TICKS ? DateTime::MIN_TICKS : (t > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : t);
}

// The zone's offset for a local wall-clock reading. In a gap (clocks jumping forward) or an
// overlap (clocks going back) the offset before the change wins, like most platforms do.
std::int64_t LocalOffsetForLocalTicks(std::int64_t localTicks) {
    // The lookup wants UTC, so the local reading first stands in for it and the answer is refined.
    // Where +1 h becomes +2 h at 01:00 UTC, 01:30 local first finds +2 h; 23:30 UTC then finds +1
    // h, and 00:30 UTC confirms it.
    const std::int64_t guess = DateTime::LocalUtcOffsetTicks(ClampTicks(localTicks));
    const std::int64_t second = DateTime::LocalUtcOffsetTicks(ClampTicks(localTicks - guess));
    if (second == guess) return guess;
    const std::int64_t third = DateTime::LocalUtcOffsetTicks(ClampTicks(localTicks - second));
    return third == second ? second : guess;
}

}  // namespace

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, DateTimeKind kind) {
    // The month is tested before DaysInMonth() uses it as a table index, so this order must stay.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DAYS_TO_UNIX_EPOCH;
    const std::int64_t ticks = days * TICKS_PER_DAY +
                               ((hour * 60LL + minute) * 60LL + second) * TICKS_PER_SECOND +
                               millisecond * TICKS_PER_MILLISECOND;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Limiting the seconds before the multiplication keeps the product from overflowing.
    constexpr std::int64_t LIMIT = MAX_TICKS / TICKS_PER_SECOND;
    if (seconds > LIMIT) seconds = LIMIT;
    if (seconds < -LIMIT) seconds = -LIMIT;
    return DateTime(UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count(), DateTimeKind::Utc);
}

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks).day); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks) / (3600 * TICKS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks) / (60 * TICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks) / TICKS_PER_SECOND % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }

DateTime DateTime::ToLocalTime() const {
    // An Unspecified time is taken as UTC here, while ToUniversalTime() takes it as local.
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(ticks + LocalUtcOffsetTicks(ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return DateTime(ticks - LocalOffsetForLocalTicks(ticks), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t utc = ToUniversalTime().ticks - UNIX_EPOCH_TICKS;
    // Round towards minus infinity so that instants before 1970 land in the right second.
    return utc >= 0 ? utc / TICKS_PER_SECOND : -((-utc + TICKS_PER_SECOND - 1) / TICKS_PER_SECOND);
}

std::int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        std::int64_t stored = ticks - LocalOffsetForLocalTicks(ticks);
        // Early local times east of UTC can fall below zero in UTC. Adding 2^62 keeps them within
        // the 62 tick bits, and FromBinary() takes it off again.
        if (stored < 0) stored += TICKS_CEILING;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LOCAL_MASK);
    }
    // Kinds other than Local keep their ticks unconverted, with the kind in the bits above them.
    return ticks | (static_cast<std::int64_t>(kind) << KIND_SHIFT);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    std::int64_t t = packed & TICKS_MASK;
    if ((bits & LOCAL_MASK) != 0) {
        // Stored UTC ticks that wrapped below zero come back as values just under 2^62.
        if (t > TICKS_CEILING - TICKS_PER_DAY) t -= TICKS_CEILING;
        // The offset is that of the device reading the value, so the instant is kept but the
        // wall-clock time may differ from the one packed.
        t += LocalUtcOffsetTicks(ClampTicks(t));
        if (t < 0) t += TICKS_PER_DAY;
        if (t < MIN_TICKS || t > MAX_TICKS) return std::nullopt;
        return DateTime(t, DateTimeKind::Local);
    }
    if (t > MAX_TICKS) return std::nullopt;
    // Bit 63 is clear at this point, so the shift leaves 0 or 1.
    const auto kind = (bits >> KIND_SHIFT) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(t, kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would fail both range tests below and reach llround.
    if (std::isnan(seconds)) return *this;
    const double delta = seconds * static_cast<double>(TICKS_PER_SECOND);
    // The range is tested in floating point, so huge or infinite amounts stop at the limits before
    // any conversion to an integer.
    const double target = static_cast<double>(ticks) + delta;
    if (target <= static_cast<double>(MIN_TICKS)) return DateTime(MIN_TICKS, kind);
    if (target >= static_cast<double>(MAX_TICKS)) return DateTime(MAX_TICKS, kind);
    // Only the difference is rounded; adding it to the integer ticks avoids the precision a double
    // sum could lose.
    return DateTime(ticks + std::llround(delta), kind);
}

// Subtracts raw ticks without looking at the kind, so both times should be of the same kind.
double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(TICKS_PER_SECOND);
}

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buffer;
}

std::int64_t DateTime::LocalUtcOffsetTicks(std::int64_t utcTicks) {
    const std::int64_t unixTicks = utcTicks - UNIX_EPOCH_TICKS;
    std::int64_t seconds = unixTicks / TICKS_PER_SECOND;
    // Division truncates towards zero, so an instant before 1970 with a partial second is moved
    // down: one tick before the epoch is second -1.
    if (unixTicks % TICKS_PER_SECOND < 0) --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Without an answer from the platform, local time equals UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

}  // namespace engine
