/*
 * Formats numbers by one of two routes: digits laid out by hand, or ICU. The public calls first
 * fetch a per-thread Culture, whose constructor loads the separators and group sizes and compares
 * the hand-made grouping with ICU. Culture::Fixed() does the same comparison for each new pair of
 * digit counts and keeps the outcome beside the formatter. The hand layout is used only where its
 * comparison succeeded and the value suits it; otherwise the call falls back to the ICU formatter
 * already built.
 */
#include "engine/text/LocaleNumberFormat.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

icu::Locale ToIcuLocale(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())),
                                                     status);
    if (U_FAILURE(status) || locale.isBogus() || tag.empty()) return icu::Locale::getEnglish();
    return locale;
}

icu::number::LocalizedNumberFormatter Formatter(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto settings = icu::number::NumberFormatter::with();
    // adoptSymbols() takes ownership of the numbering system, so it is not deleted here. If the
    // lookup fails, the settings stay as they were and the locale's own digits are used.
    if (icu::NumberingSystem* latin = icu::NumberingSystem::createInstanceByName("latn", status); U_SUCCESS(status))
        settings = settings.adoptSymbols(latin);
    return settings.locale(locale);
}

// An empty string tells the callers that formatting failed, in the earlier format call (whose
// status arrives here) or not; they then produce digits without ICU.
std::string Finish(icu::number::FormattedNumber&& formatted, UErrorCode& status) {
    std::string out;
    if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
    return out;
}

std::string IcuGrouped(const icu::number::LocalizedNumberFormatter& formatter, std::int64_t value) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out = Finish(formatter.formatInt(value, status), status);
    return out.empty() ? std::to_string(value) : out;
}

std::string IcuFixed(const icu::number::LocalizedNumberFormatter& formatter, double value, int minIntegerDigits,
                     int fractionDigits) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out = Finish(formatter.formatDouble(value, status), status);
    if (out.empty()) {
        char buffer[64];
        // The width counts both digit groups and the mark: 2 and 3 digits give 6, so 5.2 prints as
        // "05.200".
        std::snprintf(buffer, sizeof buffer, "%0*.*f", minIntegerDigits + fractionDigits + 1, fractionDigits, value);
        out = buffer;
    }
    return out;
}

// ---- Plain-digit forms of the two layouts, for non-negative numbers in a culture whose
// separators are known. Each culture checks them against ICU on sample numbers once; a
// culture where they differ anywhere keeps ICU for everything.

void AppendGrouped(std::string& out, std::uint64_t value, const std::string& separator, int primary, int secondary) {
    // The largest 64-bit value has 20 digits, so the buffer always suffices and the error code of
    // to_chars needs no look.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int count = static_cast<int>(end - digits);
    // Group boundaries counted from the right: the primary group first, then groups of the
    // secondary size (the primary size again when the culture has none: 0).
    const int next = secondary > 0 ? secondary : primary;
    for (int i = 0; i < count; ++i) {
        const int fromRight = count - i;  // digits left to write, including this one
        // No separator goes before the first digit. A primary size of 0 means no grouping, and
        // testing it here also keeps the remainder below from dividing by zero.
        if (i > 0 && primary > 0) {
            // With sizes 3 and 2, 1234567 gets separators where 5 and 3 digits remain:
            // "12,34,567". With 3 and 0 they fall at 6 and 3: "1,234,567".
            const bool boundary = fromRight == primary || (fromRight > primary && (fromRight - primary) % next == 0);
            if (boundary) out += separator;
        }
        out += digits[i];
    }
}

// The shortest decimal digits that read back as the double (as ICU takes a double), rounded
// half away from zero to fractionDigits decimals; false when the number is out of its reach.
bool AppendFixed(std::string& out, double value, int minIntegerDigits, int fractionDigits, const std::string& mark) {
    // signbit also turns away -0.0, the negated comparison catches NaN, and the upper bound
    // excludes infinity. Every false return comes before out is touched, so the caller can go on
    // to ICU.
    if (std::signbit(value) || !(value >= 0.0) || value >= 1e15 || fractionDigits < 0 || fractionDigits > 15 || minIntegerDigits > 30)
        return false;
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (result.ec != std::errc()) return false;
    // text is "d[.ddd]e±XX": gather the digits and where the decimal point falls among them.
    std::string digits;
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    // The exponent after 'e' ("+03", "-05"); to_chars leaves the text unterminated.
    if (p + 2 > result.ptr) return false;
    // from_chars accepts no plus sign, so the sign is read by hand and parsing starts after it.
    const bool negative = p[1] == '-';
    int exponent = 0;
    if (std::from_chars(p + 2, result.ptr, exponent).ec != std::errc()) return false;
    if (negative) exponent = -exponent;
    int pointAt = exponent + 1;  // digits before the decimal point (may be <= 0)
    // Small numbers need zeros between the point and their first digit: 0.0005 has the digits "5"
    // and pointAt -3, and becomes "0005" with pointAt 0.
    if (pointAt < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    // Only the first dropped digit decides the rounding, since a tie goes up. 0.0005 with 3
    // decimals keeps "000", sees '5' and ends as 0.001.
    const std::size_t keep = static_cast<std::size_t>(pointAt + fractionDigits);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        // Carries through trailing nines. 9.9996 with 3 decimals keeps "9999", which turns to
        // "0000"; the new leading 1 shifts the point and gives 10.000. With nothing kept, as for
        // 0.5 without decimals, the same branch yields "1".
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++pointAt;
        } else {
            ++digits[i - 1];
        }
    }
    std::string integer = digits.substr(0, static_cast<std::size_t>(pointAt));
    while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
    // Below one, with no carry over the point, pointAt is 0 and the integer part is empty.
    if (integer.empty()) integer = "0";
    if (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    out += integer;
    if (fractionDigits > 0) {
        out += mark;
        out.append(digits, static_cast<std::size_t>(pointAt), std::string::npos);
    }
    return true;
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string out;
    symbols.getConstSymbol(which).toUTF8String(out);
    return out;
}

// One culture's formatters and separators, built on first use by each thread.
struct Culture {
    // The tag exactly as the caller spelled it, which CultureFor() compares; two spellings of one
    // culture get separate entries.
    std::string tag;
    // Must stay declared before grouped: members are initialised in declaration order, and grouped
    // is built from this locale.
    icu::Locale locale;
    icu::number::LocalizedNumberFormatter grouped;
    struct FixedLayout {
        int minIntegerDigits;
        int fractionDigits;
        icu::number::LocalizedNumberFormatter formatter;
        bool plainDigitsMatch;
    };
    std::vector<FixedLayout> fixed;
    std::string groupSeparator;
    std::string decimalMark;
    // These defaults stay in force when ICU gives no decimal pattern to read the sizes from; the
    // samples then decide whether they fit.
    int primaryGrouping = 3;
    int secondaryGrouping = 0;
    bool groupedMatches = false;

    // ON_ALIGNED groups even in cultures whose own rule leaves four-digit numbers whole.
    explicit Culture(std::string_view tag_)
        : tag(tag_), locale(ToIcuLocale(tag_)),
          grouped(Formatter(locale).grouping(UNUM_GROUPING_ON_ALIGNED).precision(icu::number::Precision::integer())) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberingSystem> latin(icu::NumberingSystem::createInstanceByName("latn", status));
        // Leaving early keeps groupedMatches false and decimalMark empty, which sends both grouped
        // and fixed numbers of this culture through ICU.
        if (U_FAILURE(status)) return;
        const icu::DecimalFormatSymbols symbols(locale, *latin, status);
        if (U_FAILURE(status)) return;
        groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        decimalMark = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        std::unique_ptr<icu::NumberFormat> pattern(icu::NumberFormat::createInstance(locale, status));
        if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(pattern.get()); U_SUCCESS(status) && decimal) {
            primaryGrouping = decimal->getGroupingSize();
            secondaryGrouping = decimal->getSecondaryGroupingSize();
            if (secondaryGrouping == primaryGrouping) secondaryGrouping = 0;
        }
        groupedMatches = true;
        // The samples run from no separator (999) to four (1234567890123); a single difference
        // rules out the hand layout.
        for (const std::int64_t sample : {0LL, 7LL, 999LL, 1000LL, 12345LL, 999999LL, 1234567LL, 1234567890123LL}) {
            std::string plain;
            AppendGrouped(plain, static_cast<std::uint64_t>(sample), groupSeparator, primaryGrouping, secondaryGrouping);
            if (plain != IcuGrouped(grouped, sample)) groupedMatches = false;
        }
    }

    // The reference points into the vector, so a later call that adds a layout may invalidate it.
    // Use it before asking for another pair of digit counts.
    FixedLayout& Fixed(int minIntegerDigits, int fractionDigits) {
        for (FixedLayout& f : fixed)
            if (f.minIntegerDigits == minIntegerDigits && f.fractionDigits == fractionDigits) return f;
        // HALFUP rounds ties away from zero, as AppendFixed() does. The match flag starts false
        // when there is no decimal mark to write.
        FixedLayout layout{minIntegerDigits, fractionDigits,
                           Formatter(locale)
                               .grouping(UNUM_GROUPING_OFF)
                               .integerWidth(icu::number::IntegerWidth::zeroFillTo(minIntegerDigits))
                               .precision(icu::number::Precision::fixedFraction(fractionDigits))
                               .roundingMode(UNUM_ROUND_HALFUP),
                           !decimalMark.empty()};
        // The samples include ties (0.0005), carries (59.99951 becomes 60.000 with 3 decimals) and
        // numbers long enough to reveal grouping. Digit counts that AppendFixed() refuses clear
        // the flag too.
        for (const double sample : {0.0, 0.0005, 1.0005, 5.2, 9.9996, 12.3456, 59.99951, 1234.5, 123456.789}) {
            std::string plain;
            if (!AppendFixed(plain, sample, minIntegerDigits, fractionDigits, decimalMark) ||
                plain != IcuFixed(layout.formatter, sample, minIntegerDigits, fractionDigits)) {
                layout.plainDigitsMatch = false;
            }
        }
        fixed.push_back(std::move(layout));
        return fixed.back();
    }
};

// Cultures this thread has formatted in (a game uses one or two).
Culture& CultureFor(std::string_view tag) {
    // Being per thread, the list needs no lock. The unique_ptr keeps each Culture at its address
    // while the vector grows, so returned references survive later additions.
    thread_local std::vector<std::unique_ptr<Culture>> cultures;
    for (const auto& c : cultures)
        if (c->tag == tag) return *c;
    cultures.push_back(std::make_unique<Culture>(tag));
    return *cultures.back();
}

}  // namespace

std::string LocaleNumberFormat::Grouped(std::int64_t value, std::string_view cultureTag) {
    Culture& culture = CultureFor(cultureTag);
    // Negative values go to ICU, which writes the culture's minus sign; the cast to unsigned
    // relies on this test.
    if (culture.groupedMatches && value >= 0) {
        std::string out;
        AppendGrouped(out, static_cast<std::uint64_t>(value), culture.groupSeparator, culture.primaryGrouping,
                      culture.secondaryGrouping);
        return out;
    }
    return IcuGrouped(culture.grouped, value);
}

std::string LocaleNumberFormat::Fixed(double value, int minIntegerDigits, int fractionDigits,
                                      std::string_view cultureTag) {
    Culture& culture = CultureFor(cultureTag);
    Culture::FixedLayout& layout = culture.Fixed(minIntegerDigits, fractionDigits);
    // Even in a matching layout AppendFixed() may decline the value itself, such as a negative one
    // or one from 1e15 up, and ICU then formats it.
    if (layout.plainDigitsMatch) {
        std::string out;
        if (AppendFixed(out, value, minIntegerDigits, fractionDigits, culture.decimalMark)) return out;
    }
    return IcuFixed(layout.formatter, value, minIntegerDigits, fractionDigits);
}

std::string LocaleNumberFormat::GroupedThroughIcu(std::int64_t value, std::string_view cultureTag) {
    return IcuGrouped(CultureFor(cultureTag).grouped, value);
}

// Uses the same cached layout as Fixed(), so the formatter settings are identical. A first call
// also runs the sample comparison, whose outcome plays no part here.
std::string LocaleNumberFormat::FixedThroughIcu(double value, int minIntegerDigits, int fractionDigits,
                                                std::string_view cultureTag) {
    return IcuFixed(CultureFor(cultureTag).Fixed(minIntegerDigits, fractionDigits).formatter, value, minIntegerDigits,
                    fractionDigits);
}

}  // namespace engine
