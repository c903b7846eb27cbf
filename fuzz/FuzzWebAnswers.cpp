// The web service's answers as the game reads them once decrypted: the backup record (mode 5),
// the present (mode 7) and the version record (mode 10), read in several time zones, as
// players in Tokyo, London, New York and Auckland would read them. Promises: an answer either
// reads or is refused, never crashes; its texts are bounded; a date is either "never" or a
// real date, and a UTC date names the same instant in every zone.

#include "fuzz/FuzzTarget.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/text/Utf8.h"
#include "online/WebAnswerRecords.h"

namespace {

constexpr const char* ZONES[] = {"UTC0", "JST-9", "GMT0BST,M3.5.0/1,M10.5.0", "EST5EDT,M3.2.0,M11.1.0",
                                 "NZST-12NZDT,M9.5.0,M4.1.0/3"};

void InZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

// A date of an answer, read in every zone: "never", or one instant the same in all of them.
void CheckDate(const std::string& text) {
    InZone(ZONES[0]);
    const engine::DateTime first = ParseAnswerDateTime(text);
    const engine::DateTime firstInstant = first.ToUniversalTime();  // converted while its zone holds
    const bool never = first == engine::DateTime();
    // Within a day of the calendar's ends a zone's offset runs off it and the time is held at
    // the end (the very first instant is also "never"): only the calendar promise holds there.
    const bool nearTheEnds = never || first.Year() <= 1 || first.Year() >= 9999;
    const bool utc = !text.empty() && text.back() == 'Z' && !nearTheEnds;
    for (const char* zone : ZONES) {
        InZone(zone);
        const engine::DateTime read = ParseAnswerDateTime(text);
        if (read == engine::DateTime()) {
            // A local time may fall in one zone's spring-forward gap; a UTC time is in every zone.
            fuzz::Expect(!utc || never, "a UTC date reads in every zone or in none");
            continue;
        }
        fuzz::Expect(!utc || !never, "a UTC date reads in every zone or in none");
        fuzz::Expect(read.Year() >= 1 && read.Year() <= 9999, "a date read is a calendar date");
        if (utc)
            fuzz::Expect(read.ToUniversalTime() == firstInstant, "a UTC date is one instant everywhere");
        (void)read.ToString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    if (const auto backup = ReadRestoreData(text)) {
        fuzz::Expect(backup->RestoreID.size() <= MAX_ANSWER_FIELD_BYTES && backup->Password.size() <= MAX_ANSWER_FIELD_BYTES,
                     "a backup's identifiers are short");
        CheckDate(backup->RegistDateTime);
        CheckDate(backup->LastRestoreDateTime);
    }
    if (const auto present = ReadPresentItemData(text)) {
        for (const std::string* message : {&present->MessageEN, &present->MessageJA})
            fuzz::Expect(engine::DecodeUtf8(*message).size() <= MAX_PRESENT_MESSAGE_CHARS + 1, "a present's message is short");
        CheckDate(present->RegistDateTime);
    }
    (void)ReadAppVersionInfo(text);
    if (size <= 64) CheckDate(std::string(text));
    InZone(ZONES[0]);
    return 0;
}
