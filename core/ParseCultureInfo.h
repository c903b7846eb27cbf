#pragma once
// The game's fixed number culture, "es-us": how numbers are written and read in the save
// store, the catalogue texts and the backup text, whatever language the device speaks.
// Decimal separator ".", group separator ",", negative sign "-", positive sign "+".
//
// Writing uses the general "G" form: integers as an optional "-" and digits; floats with the
// fewest significant digits that read back as the same float (at most nine), plain from
// 0.0001 to below 10000000, otherwise "d.dddE+dd" — texts every reader of older saves accepts. Reading
// takes a set of allowed styles, as the callers need them (a save-store integer accepts
// "1,000" and a trailing sign; a backup integer only white space and a leading sign).
//
// Everything is static and stateless, and none of it looks at the C locale of the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ParseCultureInfo {
public:
    static constexpr std::string_view NAME = "es-us";
    static constexpr char DECIMAL_SEPARATOR = '.';
    static constexpr char GROUP_SEPARATOR = ',';
    static constexpr char NEGATIVE_SIGN = '-';
    static constexpr char POSITIVE_SIGN = '+';
    static constexpr std::string_view CONVERT_SPECIFIER = "G";

    // What a parse accepts; combine with |.
    enum Style : unsigned {
        ALLOW_LEADING_WHITE = 1u << 0,
        ALLOW_TRAILING_WHITE = 1u << 1,
        ALLOW_LEADING_SIGN = 1u << 2,
        ALLOW_TRAILING_SIGN = 1u << 3,
        ALLOW_DECIMAL_POINT = 1u << 4,
        ALLOW_THOUSANDS = 1u << 5,
        ALLOW_EXPONENT = 1u << 6,
    };
    // White space around and a leading sign.
    static constexpr unsigned INTEGER = ALLOW_LEADING_WHITE | ALLOW_TRAILING_WHITE | ALLOW_LEADING_SIGN;
    // As INTEGER, plus a trailing sign, a decimal point and group separators.
    static constexpr unsigned NUMBER = INTEGER | ALLOW_TRAILING_SIGN | ALLOW_DECIMAL_POINT | ALLOW_THOUSANDS;
    // White space, leading sign, decimal point, exponent and group separators.
    static constexpr unsigned FLOAT = INTEGER | ALLOW_DECIMAL_POINT | ALLOW_EXPONENT | ALLOW_THOUSANDS;

    static std::string FormatInt(std::int64_t value);
    static std::string FormatFloat(float value);
    // "True" or "False".
    static std::string FormatBool(bool value);

    // Nothing when the text does not parse or the value does not fit. An integer may carry a
    // decimal point only with zeros after it ("12.00" is 12, "12.5" is not an integer).
    static std::optional<std::int32_t> ParseInt(std::string_view text, unsigned styles = NUMBER);
    static std::optional<std::int64_t> ParseInt64(std::string_view text, unsigned styles = NUMBER);
    static std::optional<float> ParseFloat(std::string_view text, unsigned styles = FLOAT);
    // "True"/"False" in any letter case, white space around ignored.
    static std::optional<bool> ParseBool(std::string_view text);
};
