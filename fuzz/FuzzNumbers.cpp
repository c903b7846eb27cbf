// Number and date parsers: the fixed-culture integer, float and boolean readings of the save
// store, catalogues and backup text, the packed date-time, and the formats shown to the
// player. Promises: a number that parses writes back to a text that reads as the very same
// number, and no format of any float (not a number, infinities, 1e38) misbehaves.

#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <cstring>

#include "core/MarroUtil.h"
#include "core/ParseCultureInfo.h"
#include "engine/time/DateTime.h"

namespace {

using P = ParseCultureInfo;

void FloatWritesBackExactly(float value) {
    if (!std::isfinite(value)) return;
    const auto back = P::ParseFloat(P::FormatFloat(value));
    fuzz::Expect(back && std::memcmp(&*back, &value, sizeof value) == 0, "a float written reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    for (unsigned styles : {P::INTEGER, P::NUMBER, P::FLOAT, P::NUMBER | P::ALLOW_EXPONENT}) {
        if (const auto i = P::ParseInt(text, styles)) {
            fuzz::Expect(P::ParseInt(P::FormatInt(*i), P::INTEGER) == i, "an integer written reads back as itself");
        }
        if (const auto i = P::ParseInt64(text, styles)) {
            fuzz::Expect(P::ParseInt64(P::FormatInt(*i), P::INTEGER) == i, "a long written reads back as itself");
            if (const auto when = engine::DateTime::FromBinary(*i)) (void)when->ToBinary();
        }
        if (const auto f = P::ParseFloat(text, styles)) FloatWritesBackExactly(*f);
    }
    (void)P::ParseBool(text);
    try {
        (void)MarroUtil::RestoreBackupDataToInt(text);
    } catch (const MarroUtil::FormatError&) {
    }
    try {
        (void)MarroUtil::RestoreBackupDataToFloat(text);
    } catch (const MarroUtil::FormatError&) {
    }
    try {
        (void)MarroUtil::RestoreBackupDataToBool(text);
    } catch (const MarroUtil::FormatError&) {
    }
    // The input's first bytes as a float and an integer, through every format the screens use.
    if (size >= sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        FloatWritesBackExactly(value);
        (void)MarroUtil::ConvertSecToRaceTimeFormat(value);
        (void)P::FormatFloat(value);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        (void)MarroUtil::ConvertSecToMMSS(value);
        (void)MarroUtil::WithCommma(value);
    }
    return 0;
}
