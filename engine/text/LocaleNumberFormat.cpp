#include "engine/text/LocaleNumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>

#include <cstdio>

namespace engine {
namespace {

icu::Locale ToIcuLocale(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())),
                                                     status);
    if (U_FAILURE(status) || locale.isBogus() || tag.empty()) return icu::Locale::getEnglish();
    return locale;
}

icu::number::LocalizedNumberFormatter Formatter(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    auto settings = icu::number::NumberFormatter::with();
    if (icu::NumberingSystem* latin = icu::NumberingSystem::createInstanceByName("latn", status); U_SUCCESS(status))
        settings = settings.adoptSymbols(latin);
    return settings.locale(ToIcuLocale(tag));
}

std::string Finish(icu::number::FormattedNumber&& formatted, UErrorCode& status) {
    std::string out;
    if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
    return out;
}

}  // namespace

std::string LocaleNumberFormat::Grouped(std::int64_t value, std::string_view cultureTag) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = Formatter(cultureTag)
                         .grouping(UNUM_GROUPING_ON_ALIGNED)
                         .precision(icu::number::Precision::integer())
                         .formatInt(value, status);
    std::string out = Finish(std::move(formatted), status);
    return out.empty() ? std::to_string(value) : out;
}

std::string LocaleNumberFormat::Fixed(double value, int minIntegerDigits, int fractionDigits,
                                      std::string_view cultureTag) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = Formatter(cultureTag)
                         .grouping(UNUM_GROUPING_OFF)
                         .integerWidth(icu::number::IntegerWidth::zeroFillTo(minIntegerDigits))
                         .precision(icu::number::Precision::fixedFraction(fractionDigits))
                         .roundingMode(UNUM_ROUND_HALFUP)
                         .formatDouble(value, status);
    std::string out = Finish(std::move(formatted), status);
    if (out.empty()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%0*.*f", minIntegerDigits + fractionDigits + 1, fractionDigits, value);
        out = buffer;
    }
    return out;
}

}  // namespace engine
