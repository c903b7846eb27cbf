#include "core/ParseCultureInfo.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A number text taken apart by the allowed styles: its sign, its significant digits without
// leading zeros, and the power of ten that puts the decimal point back.
struct Scanned {
    bool negative = false;
    std::string digits;        // no leading zeros; empty for zero
    std::int64_t exponent = 0; // value = digits * 10^exponent
    bool fractionNonZero = false;
};

std::optional<Scanned> Scan(std::string_view text, unsigned styles) {
    using P = ParseCultureInfo;
    std::size_t i = 0, end = text.size();
    if (styles & P::ALLOW_LEADING_WHITE)
        while (i < end && IsWhite(text[i])) ++i;
    if (styles & P::ALLOW_TRAILING_WHITE)
        while (end > i && IsWhite(text[end - 1])) --end;

    Scanned out;
    bool signSeen = false;
    if (i < end && (text[i] == P::NEGATIVE_SIGN || text[i] == P::POSITIVE_SIGN) && (styles & P::ALLOW_LEADING_SIGN)) {
        out.negative = text[i] == P::NEGATIVE_SIGN;
        signSeen = true;
        ++i;
    }
    if (!signSeen && end > i && (text[end - 1] == P::NEGATIVE_SIGN || text[end - 1] == P::POSITIVE_SIGN) &&
        (styles & P::ALLOW_TRAILING_SIGN)) {
        out.negative = text[end - 1] == P::NEGATIVE_SIGN;
        --end;
        // "12 -" is allowed, as white space may stand between the number and its trailing sign.
        if (styles & P::ALLOW_TRAILING_WHITE)
            while (end > i && IsWhite(text[end - 1])) --end;
    }

    bool anyDigit = false, inFraction = false;
    std::int64_t fractionDigits = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (inFraction) {
                ++fractionDigits;
                if (c != '0') out.fractionNonZero = true;
            }
            if (!out.digits.empty() || c != '0') out.digits += c;
            else if (inFraction) continue;  // leading zeros of a fraction only move the point
        } else if (c == P::GROUP_SEPARATOR && (styles & P::ALLOW_THOUSANDS) && anyDigit && !inFraction) {
            continue;
        } else if (c == P::DECIMAL_SEPARATOR && (styles & P::ALLOW_DECIMAL_POINT) && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E') && (styles & P::ALLOW_EXPONENT)) {
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == '-' || text[i] == '+')) expNegative = text[i++] == '-';
        if (i >= end) return std::nullopt;
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        if (expNegative) exponent = -exponent;
    }
    if (i != end) return std::nullopt;
    out.exponent = exponent - fractionDigits;
    return out;
}

std::optional<std::int64_t> ToInteger(const Scanned& s, std::int64_t min, std::int64_t max) {
    if (s.fractionNonZero) return std::nullopt;
    if (s.digits.empty()) return 0;
    // Drop the zeros that only stood after the decimal point; a positive exponent cannot occur here.
    std::string_view digits = s.digits;
    std::int64_t exponent = s.exponent;
    while (exponent < 0 && !digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (exponent != 0 || digits.size() > 19) return std::nullopt;
    std::uint64_t magnitude = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc{})
        return std::nullopt;
    const std::uint64_t limit = s.negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (magnitude > limit) return std::nullopt;
    return s.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::string ParseCultureInfo::FormatInt(std::int64_t value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string ParseCultureInfo::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";  // -0 reads back as -0
    // The fewest significant digits (at most nine) that read back as this very float, laid
    // out like the general format. Seven digits would not do: 10.0000391 would come back as
    // 10.0000401, and a record could beat itself after a restart.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 7) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            out += DECIMAL_SEPARATOR;
            out += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += DECIMAL_SEPARATOR;
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits.size() < 2) out += '0';
    out += expDigits;
    return out;
}

std::string ParseCultureInfo::FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<std::int32_t> ParseCultureInfo::ParseInt(std::string_view text, unsigned styles) {
    const auto s = Scan(text, styles);
    if (!s) return std::nullopt;
    const auto v = ToInteger(*s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> ParseCultureInfo::ParseInt64(std::string_view text, unsigned styles) {
    const auto s = Scan(text, styles);
    if (!s) return std::nullopt;
    return ToInteger(*s, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::optional<float> ParseCultureInfo::ParseFloat(std::string_view text, unsigned styles) {
    // The words the float form writes for values that are not numbers.
    std::string_view trimmed = text;
    while (!trimmed.empty() && IsWhite(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsWhite(trimmed.back())) trimmed.remove_suffix(1);
    if (trimmed == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (trimmed == "Infinity") return std::numeric_limits<float>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<float>::infinity();

    const auto s = Scan(text, styles);
    if (!s) return std::nullopt;
    if (s->digits.empty()) return s->negative ? -0.0f : 0.0f;
    const auto magnitude = static_cast<std::int64_t>(s->digits.size()) + s->exponent;  // digits before the point
    if (magnitude < -60) return s->negative ? -0.0f : 0.0f;                            // far below the float range
    if (magnitude > 60) return std::nullopt;                                           // far above it
    const std::string literal = s->digits + "e" + std::to_string(s->exponent);
    // Straight to single precision: going through a double first would round twice and could
    // land one step away from the float the text was written from.
    float single = 0;
    const auto r = std::from_chars(literal.data(), literal.data() + literal.size(), single);
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return std::nullopt;  // beyond the largest float
        single = 0.0f;                           // below the smallest
    } else if (r.ec != std::errc{}) {
        return std::nullopt;
    }
    if (std::isinf(single)) return std::nullopt;
    return s->negative ? -single : single;
}

std::optional<bool> ParseCultureInfo::ParseBool(std::string_view text) {
    while (!text.empty() && (IsWhite(text.front()) || text.front() == '\0')) text.remove_prefix(1);
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    const auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}
