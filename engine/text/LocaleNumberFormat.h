#pragma once
// Numbers as a player reads them in a given culture (BCP 47 tag such as "en-US", "pt-BR",
// "ru"): digit grouping with the culture's separator, fixed decimals with its decimal mark.
// Backed by ICU; digits are always the Latin 0-9 our fonts carry. An unknown or empty tag
// formats as English. The gold counter and the race clock format every frame, so each thread
// builds a culture's formatters and separators once, on first use; non-negative numbers are
// then laid out from plain digits (a culture checks that this matches ICU on sample numbers
// when it is built, and keeps ICU where it does not), everything else goes through ICU.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LocaleNumberFormat {
public:
    // The integer with group separators always on and no decimals (1234 -> "1,234" in English).
    static std::string Grouped(std::int64_t value, std::string_view cultureTag);
    // At least minIntegerDigits integer digits (zero-filled), exactly fractionDigits decimals,
    // rounded half away from zero, no grouping (5.2 with 2 and 3 -> "05.200" in English).
    static std::string Fixed(double value, int minIntegerDigits, int fractionDigits, std::string_view cultureTag);

    // The same two through ICU alone: the reference the plain-digit layout must equal (tests).
    static std::string GroupedThroughIcu(std::int64_t value, std::string_view cultureTag);
    static std::string FixedThroughIcu(double value, int minIntegerDigits, int fractionDigits,
                                       std::string_view cultureTag);
};

}  // namespace engine
