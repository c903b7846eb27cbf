#pragma once
// The three records the web service answers with (a backup, a present, the version record)
// and how their JSON is read. A missing key leaves its field at the zero value; a key of the
// wrong type, or a text that is no JSON object, makes the whole answer unreadable, which the
// web client reports as a network error rather than guessing.
//
// Texts are bounded, whatever the answer's size: a present's message is cut to
// MAX_PRESENT_MESSAGE_CHARS characters (ending "…"), so the present can still be received; an
// identifier or date longer than MAX_ANSWER_FIELD_BYTES makes the answer unreadable. The
// backup's game data is bounded by the backup reader itself.

#include "engine/time/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MAX_PRESENT_MESSAGE_CHARS = 500;
inline constexpr std::size_t MAX_ANSWER_FIELD_BYTES = 64;

struct RestoreData {
    std::string RestoreID;
    std::string Password;
    std::string UserID;
    std::string RegistDateTime;
    std::string LastRestoreDateTime;
    std::int32_t RestoreCount = 0;
    std::string GameData;
    std::int32_t ElapsedHour = 0;
};

struct PresentItemData {
    std::string PresentID;
    std::string UserID;
    std::string ItemID;
    std::int32_t ItemCount = 0;
    std::string MessageEN;
    std::string MessageJA;
    std::string RegistDateTime;
};

struct AppVersionInfo {
    std::int32_t CurrentVersion = 0;
    std::int32_t MinVersion = 0;
};

// The leaderboards' answers: a board (its fastest runs and the asker's own place) and one
// ranked run to race as a ghost. A board holds at most MAX_LEADERBOARD_ENTRIES entries and a
// run file at most MAX_RANKED_RUN_BYTES (as Base64 text); more makes the answer unreadable.
inline constexpr std::size_t MAX_LEADERBOARD_ENTRIES = 50;
inline constexpr std::size_t MAX_RANKED_RUN_BYTES = 512 * 1024;

struct LeaderboardEntry {
    std::int32_t Rank = 0;
    std::string RunID;
    std::string Player;  // the last digits of the player's ID, as the service shows players
    bool You = false;
    std::string VehicleID;
    std::int32_t TimeMs = 0;
    std::string VerifiedDateTime;
};

struct LeaderboardData {
    std::string StageID;
    std::string Difficulty;
    std::int32_t Count = 0;
    std::vector<LeaderboardEntry> Entries;
    std::int32_t YourRank = 0;  // 0: not ranked
    std::int32_t YourTimeMs = 0;
    std::string YourRunID;
    std::string AnsweredDateTime;
};

struct RankedRunData {
    LeaderboardEntry Entry;
    std::string StageID;
    std::string Difficulty;
    std::string Run;  // the run file, Base64
};

std::optional<LeaderboardData> ReadLeaderboardData(std::string_view json);
std::optional<RankedRunData> ReadRankedRunData(std::string_view json);

std::optional<RestoreData> ReadRestoreData(std::string_view json);
std::optional<PresentItemData> ReadPresentItemData(std::string_view json);
std::optional<AppVersionInfo> ReadAppVersionInfo(std::string_view json);

// A date-time text of an answer as local time: "yyyy-MM-ddTHH:mm:ss[.fff]Z" (UTC, converted),
// or "yyyy-MM-dd HH:mm:ss" / "yyyy/MM/dd HH:mm:ss" (already local). Anything else, an empty
// text included, gives the minimum date-time, which the backup dialog reads as "never".
engine::DateTime ParseAnswerDateTime(std::string_view text);
