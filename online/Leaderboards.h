#pragma once
// The leaderboards on this device: the last answer of each board, kept for when the service
// cannot be reached, and the player's best runs still to send in.
//
// A board's answer is kept in the save store under PREFS_KEY_LEADERBOARD_<STAGE>_<DIFFICULTY>
// as "<unix seconds it came>\n<its JSON>"; the leaderboard screen shows it, with its age, when
// a fresh one does not come.
//
// A new best time leaves its run file in "runs" beside the save store (<STAGE>_<DIFFICULTY>.run,
// written by the race). A run file is unsent until the service has taken it: queued for its
// verifier ("1"), not faster than the run it already ranks ("0"), or refused for good ("-1").
// What was taken is remembered by a fingerprint of the file's bytes under PREFS_KEY_SENT_RUNS
// ("S_001_EASY=<hex>,..."), so a newer best of the same board is unsent again. Unreachable,
// busy or slowed ("-999", "-4", "-3"): the run stays unsent and goes with the next try (each
// start of the menu, and every RETRY_SECONDS while it is up). Main thread only.

#include "engine/time/DateTime.h"
#include "online/WebAnswerRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DBDataManager;

class Leaderboards {
public:
    static constexpr std::string_view PREFS_KEY_LEADERBOARD_PREFIX = "PREFS_KEY_LEADERBOARD_";
    static constexpr std::string_view PREFS_KEY_SENT_RUNS = "PREFS_KEY_SENT_RUNS";
    // The screen shows how many of the fastest runs.
    static constexpr std::size_t SHOWN_ENTRIES = 10;
    // Unsent runs are tried again this often while the menu is up.
    static constexpr double RETRY_SECONDS = 120.0;

    struct Remembered {
        LeaderboardData board;
        engine::DateTime receivedAt;  // local time
    };
    // Keeps a board's answer (its plain JSON) as received at `at`.
    static void Remember(const std::string& stageID, const std::string& difficulty, const std::string& json,
                         const engine::DateTime& at);
    // The last answer kept for the board, when there is a readable one.
    static std::optional<Remembered> Recall(const std::string& stageID, const std::string& difficulty);

    // "runs" beside the save store in use.
    static std::filesystem::path RunsFolder();

    struct RunToSend {
        std::string stageID, difficulty;
        std::string bytes;
        std::string fingerprint;
    };
    // The best runs whose file the service has not taken yet, in board order.
    static std::vector<RunToSend> Unsent();
    static void MarkSent(const RunToSend& run);

    // Sends the unsent runs one after another; the first the service cannot take now ends the
    // round (the rest wait for the next). `done(sent, left)` runs at the end. A round already
    // under way makes this call do nothing but run `done(0, unsent count)`.
    static void SendUnsent(DBDataManager& web, const std::string& userID, std::function<void(int, int)> done = {});
    static bool Sending();

    // A board's run downloaded to race as the ghost (Base64 as the service sends it), written
    // whole as "runs/ghost.run" beside the save (a temporary file renamed over it). Empty on
    // success, with the file's path in `file`; else why not.
    static std::string KeepGhostRun(const std::string& runBase64, std::filesystem::path& file);

    // "12.345" from milliseconds.
    static std::string FormatTime(std::int32_t milliseconds);
};
