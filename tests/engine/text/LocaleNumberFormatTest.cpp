// The per-frame number layouts (gold with grouping, race times with three decimals) written
// from plain digits must read exactly as ICU writes them, in every culture the game can meet:
// whole ranges of gold amounts and race times, rounding ties, and negative numbers.
#include "engine/text/LocaleNumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

using engine::LocaleNumberFormat;

namespace {

// The game's seven languages in their usual regions, plus cultures with other separators,
// Indian grouping, a non-ASCII minus and bidi marks.
constexpr const char* CULTURES[] = {"en-US", "ja-JP", "ko-KR", "zh-Hant-TW", "zh-Hans-CN", "pt-BR", "ru-RU",
                                    "de-DE", "fr-FR", "de-CH", "hi-IN", "sv-SE", "ar-EG", "fa-IR", "en", ""};

}  // namespace

TEST(LocaleNumberFormat, GroupedNumbersReadAsIcuWritesThem) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> any(-2'000'000'000'000LL, 2'000'000'000'000LL);
    for (const char* culture : CULTURES) {
        SCOPED_TRACE(culture);
        auto check = [&](std::int64_t value) {
            ASSERT_EQ(LocaleNumberFormat::Grouped(value, culture), LocaleNumberFormat::GroupedThroughIcu(value, culture))
                << value;
        };
        for (std::int64_t v = 0; v < 20'000; v += 7) check(v);
        for (std::int64_t p = 1; p <= 1'000'000'000'000'000LL; p *= 10) {
            check(p - 1);
            check(p);
            check(-p);
        }
        check(INT_MAX);
        check(INT_MIN);
        for (int i = 0; i < 2000; ++i) check(any(random));
    }
}

TEST(LocaleNumberFormat, RaceTimesReadAsIcuWritesThemWithTheSameRounding) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> time(0.0f, 1000.0f);
    for (const char* culture : CULTURES) {
        SCOPED_TRACE(culture);
        auto check = [&](double value) {
            ASSERT_EQ(LocaleNumberFormat::Fixed(value, 2, 3, culture), LocaleNumberFormat::FixedThroughIcu(value, 2, 3, culture))
                << value;
        };
        // A race clock's frames as floats, every thousandth, and the halves between them.
        float clock = 0.0f;
        for (int frame = 0; frame < 4000; ++frame) check(clock += 1.0f / 60.0f);
        for (int ms = 0; ms < 100'000; ms += 3) {
            check(static_cast<float>(ms) / 1000.0f);
            check((ms + 0.5) / 1000.0);
        }
        for (int i = 0; i < 3000; ++i) check(time(random));
        for (const double edge : {0.0, 9.9995, 99.9995, 999.9995, 1e-9, 123456.0, -0.0, -5.2, 1e20})
            check(edge);
    }
    EXPECT_EQ(LocaleNumberFormat::Fixed(5.2, 2, 3, "pt-BR"), "05,200");
    EXPECT_EQ(LocaleNumberFormat::Fixed(1.0005, 2, 3, "en-US"), "01.001");  // the digits read, not the binary
    EXPECT_EQ(LocaleNumberFormat::Grouped(1234567, "hi-IN"), "12,34,567");
}
