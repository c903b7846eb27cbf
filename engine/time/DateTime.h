#pragma once
// A calendar date and time of day: a count of 100-nanosecond ticks since 0001-01-01 00:00:00
// and a kind that says whether the ticks are a UTC instant, a local wall-clock time or
// neither. It is a plain value; the engine's wall clock hands it out, the stamina clock of
// the wallet keeps one, and the save store writes it in its packed 64-bit form.
//
// The local time zone is the C library's (TZ, /etc/localtime). Only this type's .cpp talks to
// it; everything else converts through ToLocalTime / ToUniversalTime.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;
    static constexpr std::int64_t MIN_TICKS = 0;                      // 0001-01-01 00:00:00
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks are clamped into [MIN_TICKS, MAX_TICKS].
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : ticks(ticks < MIN_TICKS ? MIN_TICKS : (ticks > MAX_TICKS ? MAX_TICKS : ticks)), kind(kind) {}

    // A date and time from its calendar fields; nothing when a field is out of range
    // (month 1-12, day within the month, hour 0-23, minute and second 0-59, millisecond 0-999).
    static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                                int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Seconds since 1970-01-01 00:00:00 UTC as a UTC date-time.
    static DateTime FromUnixSeconds(std::int64_t seconds);

    // The device's wall clock, as local time and as UTC.
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;        // 1-12
    int Day() const;          // 1-31
    int Hour() const;         // 0-23
    int Minute() const;       // 0-59
    int Second() const;       // 0-59
    int Millisecond() const;  // 0-999

    // Local and UTC views of the same instant. An unspecified time is taken to be UTC by
    // ToLocalTime and local by ToUniversalTime; a time already of the target kind is returned as is.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Seconds since 1970-01-01 UTC of this instant (local times are converted first).
    std::int64_t ToUnixSeconds() const;

    // The packed 64-bit form: bits 0-61 ticks, bits 62-63 the kind. A local time stores its UTC
    // ticks (local ticks minus the zone's offset, plus 2^62 when that falls below zero), so the
    // packed value of a local time is negative; unpacking adds the offset the zone has at that
    // instant and gives a local time again.
    std::int64_t ToBinary() const;
    // Nothing when the packed value names no valid date-time.
    static std::optional<DateTime> FromBinary(std::int64_t packed);

    // Arithmetic in seconds; the kind is kept and the result clamped to the valid range.
    DateTime AddSeconds(double seconds) const;
    // this - earlier, in seconds, on the ticks as they are (convert both to one kind first).
    double SecondsSince(const DateTime& earlier) const;

    // "yyyy-MM-dd HH:mm:ss" for logs and tools.
    std::string ToString() const;

    // Comparisons look at the ticks only, as a wall clock reading does.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

    // The local zone's offset from UTC, in ticks, at the UTC instant given by utcTicks.
    static std::int64_t LocalUtcOffsetTicks(std::int64_t utcTicks);

private:
    std::int64_t ticks = 0;  // 100 ns units since 0001-01-01 00:00:00, [MIN_TICKS, MAX_TICKS]
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace engine
