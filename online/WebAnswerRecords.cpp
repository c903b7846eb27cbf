/*
 * Turns the service's JSON answers into typed records and its date texts into local times. Each
 * Read function parses the text with Object, then pulls the fields out through the Take helpers,
 * which check type and size. A missing field keeps the record's default, while one bad field
 * rejects the whole record, so callers get either a checked record or nullopt. Nothing here throws
 * on malformed JSON or keeps state between calls.
 */
#include "online/WebAnswerRecords.h"

#include "engine/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

namespace {

using nlohmann::json;

// Reads one field into `out` when present; false when it is there with the wrong type or
// longer than `maxBytes`.
bool Take(const json& record, const char* key, std::string& out, std::size_t maxBytes = MAX_ANSWER_FIELD_BYTES) {
    const auto it = record.find(key);
    // Absent and null both count as not given: out keeps its value and the record stays valid.
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    const auto& text = it->get_ref<const std::string&>();
    // The limit is in bytes, so text outside ASCII reaches it with fewer characters.
    if (text.size() > maxBytes) return false;
    out = text;
    return true;
}

// A message as the present dialog shows it: at most MAX_PRESENT_MESSAGE_CHARS characters,
// cut between two characters and marked with "…" when it was longer.
bool TakeMessage(const json& record, const char* key, std::string& out) {
    // Read without a limit, because a long message is to be shortened below, not to make the whole
    // present unreadable.
    if (!Take(record, key, out, std::numeric_limits<std::size_t>::max())) return false;
    std::size_t at = 0;
    for (std::size_t chars = 0; at < out.size() && chars < MAX_PRESENT_MESSAGE_CHARS; ++chars) {
        char32_t ignored = 0;
        // Moves on by the bytes of one character, so the cut never falls inside a multi-byte
        // sequence.
        at += engine::DecodeUtf8At(out, at, ignored);
    }
    // A message of exactly the maximum length ends with at equal to the size and gets no mark.
    if (at < out.size()) out = out.substr(0, at) + "…";
    return true;
}

bool Take(const json& record, const char* key, std::int32_t& out) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return true;
    // A number written with a fraction, even 5.0, is refused and not rounded.
    if (!it->is_number_integer()) return false;
    // Read at 64 bits first so the range can be checked: 3000000000 is refused where a direct
    // 32-bit read would change its value.
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::optional<json> Object(std::string_view text) {
    // The false turns exceptions off; malformed text comes back as a discarded value, caught on
    // the next line together with arrays and bare numbers.
    json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    return record;
}

}  // namespace

std::optional<RestoreData> ReadRestoreData(std::string_view text) {
    const auto record = Object(text);
    if (!record) return std::nullopt;
    RestoreData data;
    // The chain stops at the first bad field, and the half-filled record is then thrown away.
    // GameData alone is read without a size limit, as it carries a whole save.
    const bool ok = Take(*record, "RestoreID", data.RestoreID) && Take(*record, "Password", data.Password) &&
                    Take(*record, "UserID", data.UserID) && Take(*record, "RegistDateTime", data.RegistDateTime) &&
                    Take(*record, "LastRestoreDateTime", data.LastRestoreDateTime) &&
                    Take(*record, "RestoreCount", data.RestoreCount) &&
                    Take(*record, "GameData", data.GameData, std::numeric_limits<std::size_t>::max()) &&
                    Take(*record, "ElapsedHour", data.ElapsedHour);
    if (!ok) return std::nullopt;
    return data;
}

std::optional<PresentItemData> ReadPresentItemData(std::string_view text) {
    const auto record = Object(text);
    if (!record) return std::nullopt;
    PresentItemData data;
    const bool ok = Take(*record, "PresentID", data.PresentID) && Take(*record, "UserID", data.UserID) &&
                    Take(*record, "ItemID", data.ItemID) && Take(*record, "ItemCount", data.ItemCount) &&
                    TakeMessage(*record, "MessageEN", data.MessageEN) && TakeMessage(*record, "MessageJA", data.MessageJA) &&
                    Take(*record, "RegistDateTime", data.RegistDateTime);
    if (!ok) return std::nullopt;
    return data;
}

namespace {

// Stricter than Take: a null here is an error, and only a missing key keeps the default.
bool TakeBool(const json& record, const char* key, bool& out) {
    const auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool TakeEntry(const json& record, LeaderboardEntry& entry) {
    // The object check must come first. find on any other JSON value simply finds nothing, so an
    // entry such as 5 would otherwise pass as one with all defaults.
    return record.is_object() && Take(record, "Rank", entry.Rank) && Take(record, "RunID", entry.RunID) &&
           Take(record, "Player", entry.Player) && TakeBool(record, "You", entry.You) &&
           Take(record, "VehicleID", entry.VehicleID) && Take(record, "TimeMs", entry.TimeMs) &&
           Take(record, "VerifiedDateTime", entry.VerifiedDateTime);
}

}  // namespace

std::optional<LeaderboardData> ReadLeaderboardData(std::string_view text) {
    const auto record = Object(text);
    if (!record) return std::nullopt;
    LeaderboardData data;
    const bool ok = Take(*record, "StageID", data.StageID) && Take(*record, "Difficulty", data.Difficulty) &&
                    Take(*record, "Count", data.Count) && Take(*record, "YourRank", data.YourRank) &&
                    Take(*record, "YourTimeMs", data.YourTimeMs) && Take(*record, "YourRunID", data.YourRunID) &&
                    Take(*record, "AnsweredDateTime", data.AnsweredDateTime);
    if (!ok) return std::nullopt;
    const auto entries = record->find("Entries");
    // A board without the key is valid and has no entries; a null there is refused, since it is
    // not an array.
    if (entries != record->end()) {
        // The count is checked before any entry is copied, which bounds the work one answer can
        // cause.
        if (!entries->is_array() || entries->size() > MAX_LEADERBOARD_ENTRIES) return std::nullopt;
        for (const json& item : *entries) {
            LeaderboardEntry entry;
            // One bad entry rejects the board, so a list with gaps in it is never returned.
            if (!TakeEntry(item, entry)) return std::nullopt;
            data.Entries.push_back(std::move(entry));
        }
    }
    return data;
}

std::optional<RankedRunData> ReadRankedRunData(std::string_view text) {
    const auto record = Object(text);
    if (!record) return std::nullopt;
    RankedRunData data;
    // The entry's fields lie in the same object as the stage and the run, so one record is passed
    // to all the calls. Run has its own, separate size limit.
    if (!TakeEntry(*record, data.Entry) || !Take(*record, "StageID", data.StageID) ||
        !Take(*record, "Difficulty", data.Difficulty) || !Take(*record, "Run", data.Run, MAX_RANKED_RUN_BYTES))
        return std::nullopt;
    return data;
}

std::optional<AppVersionInfo> ReadAppVersionInfo(std::string_view text) {
    const auto record = Object(text);
    if (!record) return std::nullopt;
    AppVersionInfo data;
    if (!Take(*record, "CurrentVersion", data.CurrentVersion) || !Take(*record, "MinVersion", data.MinVersion))
        return std::nullopt;
    return data;
}

// Reads "2024-05-01 12:30:00" or the same with '/', with 'T' before the time and a fraction if
// wanted. A final 'Z' marks UTC, and without it the time is taken as local. Text that does not fit
// gives a default DateTime, so callers must be ready for that value.
engine::DateTime ParseAnswerDateTime(std::string_view text) {
    const std::string s(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char dateSep1 = 0, dateSep2 = 0, timeSep = 0;
    int used = 0;
    // %n is not counted in the result, so nine means every part up to the seconds was read and
    // used holds the length consumed.
    if (std::sscanf(s.c_str(), "%4d%c%2d%c%2d%c%2d:%2d:%2d%n", &year, &dateSep1, &month, &dateSep2, &day, &timeSep,
                    &hour, &minute, &second, &used) != 9 ||
        dateSep1 != dateSep2 || (dateSep1 != '-' && dateSep1 != '/')) {
        return engine::DateTime();
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(used));
    int millisecond = 0;
    if (!rest.empty() && rest.front() == '.') {
        std::size_t digits = 1;
        int scale = 100;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
            // Digits after the third add nothing, because scale has reached 0: ".1234567" gives
            // 100 + 20 + 3 = 123, while ".5" gives 500.
            if (scale > 0) millisecond += (rest[digits] - '0') * scale;
            scale /= 10;
            ++digits;
        }
        rest.remove_prefix(digits);
    }
    // 'Z' is accepted only after the 'T' form, and anything else left over makes the text invalid.
    const bool utc = timeSep == 'T' && rest == "Z";
    const bool local = (timeSep == ' ' || timeSep == 'T') && rest.empty();
    if (!utc && !local) return engine::DateTime();
    const auto parsed = engine::DateTime::FromCalendar(year, month, day, hour, minute, second, millisecond,
                                                       utc ? engine::DateTimeKind::Utc : engine::DateTimeKind::Local);
    if (!parsed) return engine::DateTime();
    // Both kinds leave here as local time, so callers need not ask which form the service sent.
    return utc ? parsed->ToLocalTime() : *parsed;
}
