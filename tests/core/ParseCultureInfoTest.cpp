/*
 * Checks that numbers and booleans are written and read in one fixed form, whatever the locale of
 * the machine. Parsing gives an empty optional for text it refuses, and a style argument decides
 * which signs, separators and exponents are allowed. Float output is tied to float input by a
 * round trip over a wide sample of bit patterns.
 */
#include "core/ParseCultureInfo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>

namespace {

using P = ParseCultureInfo;

// The shortest digits that identify the float are written, so a third is 0.33333334. Plain
// notation holds for 0.0001 and 9999999, while 1e-05 and 10000000 take an exponent of at least two
// digits. Negative zero keeps its sign.
TEST(ParseCultureInfoTest, WritesFloatsInTheGeneralForm) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"},        {999.0f, "999"},          {0.1f, "0.1"},           {1e-05f, "1E-05"},
        {12345678.0f, "1.2345678E+07"}, {1234567.0f, "1234567"}, {0.0001f, "0.0001"}, {-3.25f, "-3.25"},
        {0.0f, "0"},            {-0.0f, "-0"},            {1.0f / 3.0f, "0.33333334"}, {3.4e38f, "3.4E+38"},  {-1.5e-10f, "-1.5E-10"},
        {9999999.0f, "9999999"}, {10000000.0f, "1E+07"}, {10.0000391f, "10.000039"}, {38.123f, "38.123"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(P::FormatFloat(value), text) << value;
}

TEST(ParseCultureInfoTest, FloatTextReadsBackToTheSameFloat) {
    for (const float v : {12.5f, 999.0f, 0.1f, 1e-05f, 12345678.0f, -7.25e-3f, 38.123f, 3.4e38f, 10.0000391f}) {
        const auto back = P::ParseFloat(P::FormatFloat(v));
        ASSERT_TRUE(back) << P::FormatFloat(v);
        EXPECT_EQ(*back, v) << P::FormatFloat(v);
    }
    // Every 4099th bit pattern of the finite floats, both signs, subnormals included: the very
    // same float back, not one within a few steps.
    int changed = 0;
    // The counter has 64 bits because the limit is 2 to the 32nd, which a 32-bit counter would
    // never reach. The step gives about a million samples.
    for (std::uint64_t bits = 0; bits < 0x100000000ull; bits += 4099) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float v;
        std::memcpy(&v, &pattern, sizeof v);
        // Infinity and NaN are left to the checks after the loop.
        if (!std::isfinite(v)) continue;
        const auto back = P::ParseFloat(P::FormatFloat(v));
        // Comparing bytes also tells -0 from 0, which == would treat as equal.
        if (!back || std::memcmp(&*back, &v, sizeof v) != 0) {
            // Reports the first five mismatches in detail and merely counts the others.
            if (++changed <= 5) ADD_FAILURE() << P::FormatFloat(v) << " for bits " << pattern;
        }
    }
    EXPECT_EQ(changed, 0);
    // NaN never equals itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(*P::ParseFloat(P::FormatFloat(std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(*P::ParseFloat(P::FormatFloat(-std::numeric_limits<float>::infinity())),
              -std::numeric_limits<float>::infinity());
}

// The sign may stand before or after the digits but not on both sides. A fraction is accepted only
// when it is zero, as in 12.00, and a group comma needs a digit before it. Values past the 32-bit
// range are refused, not wrapped.
TEST(ParseCultureInfoTest, IntegersUnderTheNumberStyle) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"1000", 1000},     {"1,000", 1000},    {" 42 ", 42},          {"-17", -17},
        {"17-", -17},       {"+5", 5},          {"12.00", 12},         {"1,234,567", 1234567},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt}, {"12.5", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {",100", std::nullopt}, {"-5-", std::nullopt},
        {"1e3", std::nullopt}, {"1.0.0", std::nullopt}, {"(5)", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(P::ParseInt(text), expected) << '"' << text << '"';
}

TEST(ParseCultureInfoTest, IntegerStyleAllowsOnlyWhiteSpaceAndALeadingSign) {
    EXPECT_EQ(P::ParseInt(" -12 ", P::INTEGER), -12);
    EXPECT_EQ(P::ParseInt("1,000", P::INTEGER), std::nullopt);
    EXPECT_EQ(P::ParseInt("12-", P::INTEGER), std::nullopt);
    EXPECT_EQ(P::ParseInt("1.0", P::INTEGER), std::nullopt);
    // The lowest value has a magnitude one above the highest, so a parser that reads the digits as
    // a positive number and negates them later would fail here.
    EXPECT_EQ(P::ParseInt64("-9223372036854775808", P::INTEGER), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(P::ParseInt64("9223372036854775808", P::INTEGER), std::nullopt);
}

// The two ends of the range differ: 1e-300 is too small and becomes 0, while 1e300 is too large
// and is refused.
TEST(ParseCultureInfoTest, FloatsWithSeparatorsExponentsAndJunk) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"12.5", 12.5f}, {" -0.25 ", -0.25f}, {"1,234.5", 1234.5f}, {"1E-05", 1e-05f},
        {"1.234568E+07", 12345680.0f}, {".5", 0.5f}, {"5.", 5.0f}, {"1e-300", 0.0f},
        {"1e300", std::nullopt}, {"12,5.3.1", std::nullopt}, {"1E", std::nullopt}, {"x1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(P::ParseFloat(text), expected) << '"' << text << '"';
    EXPECT_EQ(P::ParseFloat("1E-05", P::NUMBER), std::nullopt);  // the style decides
}

// Writing gives a capital first letter, reading ignores case and outer blanks. The digit 1 is
// refused, unlike in the backup form of MarroUtil.
TEST(ParseCultureInfoTest, BooleansInAnyCase) {
    EXPECT_EQ(P::FormatBool(true), "True");
    EXPECT_EQ(P::FormatBool(false), "False");
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true}, {"true", true}, {" TRUE ", true}, {"fAlSe", false},
        {"1", std::nullopt}, {"yes", std::nullopt}, {"truex", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(P::ParseBool(text), expected) << '"' << text << '"';
}

TEST(ParseCultureInfoTest, IgnoresTheMachineLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because later setlocale calls may overwrite the string that the query
    // returned.
    const std::string saved = previous ? previous : "C";
    // A comma-decimal locale, when the machine has one; the forms must not change either way.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(P::FormatFloat(12.5f), "12.5");
    EXPECT_EQ(P::ParseFloat("12.5"), 12.5f);
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // use EXPECT, which does not return early, so this line is reached when they fail.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
