/*
 * Keeps the last answer of each leaderboard in the encrypted save store and sends the player's
 * best run files to the service. A round starts in SendUnsent, which takes the list from Unsent
 * and hands it to SendFrom; that function sends one run, waits for the answer, records it through
 * MarkSent and calls itself for the next. The file-level sending flag lets one round run at a
 * time. Unsent and MarkSent meet in one stored list of fingerprints, so a run counts as sent only
 * while its file's bytes still match.
 */
#include "online/Leaderboards.h"

#include "core/EncryptedPrefs.h"
#include "engine/crypto/Base64.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Handle.h"
#include "engine/scene/WallClock.h"
#include "online/DBDataManager.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

namespace {

// A run file is small (a few kilobytes); anything far bigger is not one the race wrote.
constexpr std::uintmax_t MAX_RUN_FILE_BYTES = 2 * 1024 * 1024;

// Set by SendUnsent before the first request and cleared by SendFrom on both ways a round can end.
bool sending = false;
// A round whose answer never came (its web client went away) no longer holds up the next.
double sendingSince = 0.0;
// Looked at only when SendUnsent is called again, so Sending() can stay true for longer than this.
constexpr double ROUND_GIVEN_UP_SECONDS = 120.0;

std::string Key(const std::string& stageID, const std::string& difficulty) {
    // "S_001" and "EASY" give PREFS_KEY_LEADERBOARD_S_001_EASY. Remember and Recall both go
    // through here, so a change of form loses the answers already kept.
    return std::string(Leaderboards::PREFS_KEY_LEADERBOARD_PREFIX) + stageID + "_" + difficulty;
}

// FNV-1a of the file's bytes: the same file gives the same text on every start.
std::string Fingerprint(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The product is meant to overflow: unsigned arithmetic wraps at 64 bits, which is what FNV-1a
    // asks for.
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    // Sixteen hex digits and the terminator take 17 bytes.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Reads the stored "board=fingerprint" list into a map. An entry without '=' or with nothing
// before it is skipped, and of two entries for the same board the later one wins.
std::map<std::string, std::string> SentRuns() {
    std::map<std::string, std::string> sent;
    const std::string text = EncryptedPrefs::LoadString(Leaderboards::PREFS_KEY_SENT_RUNS, "");
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // For the last entry comma is npos, and substr then takes all that is left.
        const std::string_view entry = rest.substr(0, comma);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos && equals > 0)
            sent[std::string(entry.substr(0, equals))] = std::string(entry.substr(equals + 1));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return sent;
}

bool IsDifficultyName(std::string_view name) {
    return name == "EASY" || name == "NORMAL" || name == "HARD" || name == "EXPERT";
}

// One run after another, so a slow service gets one request of this device at a time.
void SendFrom(DBDataManager& web, std::string userID, std::shared_ptr<std::vector<Leaderboards::RunToSend>> left,
              int sent, std::function<void(int, int)> done) {
    // The flag is cleared before done runs, so done may itself start a new round.
    if (left->empty()) {
        sending = false;
        if (done) done(sent, 0);
        return;
    }
    Leaderboards::RunToSend run = left->front();
    left->erase(left->begin());
    // The answer comes later, when the manager may be gone; the handle is asked again then instead
    // of keeping the reference.
    engine::Handle<DBDataManager> manager(&web);
    web.SendRun(userID, run.bytes, [manager, userID, left, sent, run, done = std::move(done)](const std::string& answer) mutable {
        // A refusal counts as taken too: the same bytes would be sent again on every try
        // otherwise. Such a run is also included in the sent count passed to done.
        const bool taken = answer == DBDataManager::RESULT_TRUE || answer == DBDataManager::RESULT_FALSE ||
                           answer == DBDataManager::RESULT_ERROR;
        DBDataManager* web = manager.Get();
        if (!taken || !web) {
            // Unreachable, busy or slowed: this one and the rest wait for the next try.
            engine::Log::Info("leaderboard", "a best run waits to be sent (" + answer + ")");
            sending = false;
            // The run just tried has already left the list, hence the + 1. With three runs and a
            // failure on the second, sent is 1, one run is in the list, and done gets (1, 2).
            if (done) done(sent, static_cast<int>(left->size()) + 1);
            return;
        }
        if (answer == DBDataManager::RESULT_ERROR)
            engine::Log::Warning("leaderboard", "the service refused the best run of " + run.stageID + " " + run.difficulty);
        // Recorded before the next request, so a round broken off later does not send this run
        // again.
        Leaderboards::MarkSent(run);
        SendFrom(*web, std::move(userID), left, sent + 1, std::move(done));
    });
}

}  // namespace

void Leaderboards::Remember(const std::string& stageID, const std::string& difficulty, const std::string& json,
                            const engine::DateTime& at) {
    EncryptedPrefs::SaveString(Key(stageID, difficulty), std::to_string(at.ToUnixSeconds()) + "\n" + json);
}

std::optional<Leaderboards::Remembered> Leaderboards::Recall(const std::string& stageID, const std::string& difficulty) {
    const std::string text = EncryptedPrefs::LoadString(Key(stageID, difficulty), "");
    const std::size_t newline = text.find('\n');
    // Text without a newline, including the empty default for a board never kept, has no answer to
    // show.
    if (newline == std::string::npos || newline == 0) return std::nullopt;
    char* end = nullptr;
    const long long seconds = std::strtoll(text.c_str(), &end, 10);
    // The number must end exactly at the newline: "1700000000\n{...}" passes, "17x\n{...}" does
    // not. The JSON may hold newlines of its own, because only the first one separates.
    if (end != text.c_str() + newline) return std::nullopt;
    auto board = ReadLeaderboardData(std::string_view(text).substr(newline + 1));
    // The answer must also name the board it was asked for, so text stored under the wrong key is
    // not shown.
    if (!board || board->StageID != stageID || board->Difficulty != difficulty) return std::nullopt;
    return Remembered{std::move(*board), engine::DateTime::FromUnixSeconds(seconds).ToLocalTime()};
}

std::filesystem::path Leaderboards::RunsFolder() {
    return EncryptedPrefs::Store().RequestedFile().parent_path() / "runs";
}

// Lists the run files, then drops those whose name, size or content does not fit and those whose
// fingerprint is already recorded. A file that cannot be read is passed over without failing the
// others.
std::vector<Leaderboards::RunToSend> Leaderboards::Unsent() {
    std::vector<RunToSend> runs;
    std::error_code ec;
    const std::filesystem::path folder = RunsFolder();
    if (!std::filesystem::is_directory(folder, ec)) return runs;
    const auto sent = SentRuns();
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec))
        if (item.is_regular_file(ec) && item.path().extension() == ".run") files.push_back(item.path());
    // Directory iteration has no fixed order; sorting makes the sending order the same each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // "<STAGE>_<DIFFICULTY>.run": the difficulty is the last part.
        const std::string name = file.stem().string();
        // Stage names may contain '_' themselves, so the cut is at the last one: "S_001_EASY"
        // becomes "S_001" and "EASY". The "ghost.run" of KeepGhostRun has no '_' and is therefore
        // never sent.
        const std::size_t cut = name.rfind('_');
        if (cut == std::string::npos || cut == 0 || !IsDifficultyName(std::string_view(name).substr(cut + 1))) continue;
        // On an error file_size returns the largest value, so such a file is skipped as well.
        if (std::filesystem::file_size(file, ec) > MAX_RUN_FILE_BYTES || ec) continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) continue;
        if (bytes.empty()) continue;
        RunToSend run{name.substr(0, cut), name.substr(cut + 1), std::move(bytes), {}};
        run.fingerprint = Fingerprint(run.bytes);
        // The file's stem is the key here, and it must equal the stage, '_' and difficulty that
        // MarkSent joins.
        const auto it = sent.find(name);
        if (it != sent.end() && it->second == run.fingerprint) continue;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Rewrites the whole list with this run's fingerprint in place of the board's earlier one, so the
// list holds one entry per board.
void Leaderboards::MarkSent(const RunToSend& run) {
    auto sent = SentRuns();
    sent[run.stageID + "_" + run.difficulty] = run.fingerprint;
    std::string text;
    for (const auto& [board, fingerprint] : sent) {
        if (!text.empty()) text += ',';
        text += board + "=" + fingerprint;
    }
    EncryptedPrefs::SaveString(PREFS_KEY_SENT_RUNS, text);
}

void Leaderboards::SendUnsent(DBDataManager& web, const std::string& userID, std::function<void(int, int)> done) {
    // Read before the checks below, because done is told the unsent count even when no round
    // starts.
    auto runs = std::make_shared<std::vector<RunToSend>>(Unsent());
    if (sending && engine::WallClock::Seconds() - sendingSince > ROUND_GIVEN_UP_SECONDS) sending = false;
    if (sending || userID.empty()) {
        if (done) done(0, static_cast<int>(runs->size()));
        return;
    }
    // Must come before SendFrom: with nothing to send, that call ends the round at once and clears
    // the flag.
    sending = true;
    sendingSince = engine::WallClock::Seconds();
    SendFrom(web, userID, runs, 0, std::move(done));
}

bool Leaderboards::Sending() { return sending; }

std::string Leaderboards::KeepGhostRun(const std::string& runBase64, std::filesystem::path& file) {
    const auto bytes = engine::Base64::Decode(runBase64);
    if (!bytes || bytes.Value().empty()) return "the run is not Base64";
    std::error_code ec;
    // The error is not looked at here; without the folder the stream below fails to open and the
    // write check reports it.
    std::filesystem::create_directories(RunsFolder(), ec);
    const std::filesystem::path target = RunsFolder() / "ghost.run";
    const std::filesystem::path temporary = RunsFolder() / "ghost.run.tmp";
    {
        // The inner block closes the stream before the rename, so the finished file is what gets
        // moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.Value().data()), static_cast<std::streamsize>(bytes.Value().size()));
        // Pushes buffered bytes out so that a failed write shows in the check that follows.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return "the run could not be written";
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "the run could not be written";
    }
    // Set only on success; on each failure the caller's path is left as it was.
    file = target;
    return "";
}

std::string Leaderboards::FormatTime(std::int32_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    char text[24];
    // Seconds are not split into minutes: 75000 gives "75.000", and 5 gives "0.005" through the
    // zero padding.
    std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
    return text;
}
