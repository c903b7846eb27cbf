#pragma once
// The web service's one endpoint: a posted form in, a plain-text answer out. The field "mode"
// picks the operation (1-10), "sig" must carry the shared request signature, and the answer is
// either a short code or, for the three look-ups (5 backup, 7 present, 10 version), a JSON
// record encrypted with the game's AES-128 key and written in Base64.
//
// Two protocol versions are answered. A form with "v" = "2" is a current game's: it carries
// in "secret" the 256-bit device secret (64 hex digits) made when the player registered, and
// every request that acts for a user ID must carry the secret of that ID's device. A form
// without "v" (or "v" = "1") is an old game's and is answered with the restrictions below.
//
// Answer codes: "1" yes/done, "0" no/nothing found, "-1" refused or failed. Version 2 adds
// "-2": the user ID belongs to another device's secret (a restore moved it, or the request is
// not the owner's), and "-3": slowed down, try again later (a throttle or a rate limit). An
// old game gets "-1" for both.
//
// What the game leaves to the service, decided here:
// - ElapsedHour counts whole hours since the backup was registered.
// - A look-up by user ID returns that player's newest backup, never its restore ID or
//   password; its backup text only to the owner's secret.
// - A restore by restore ID and password that the game may apply (8 hours counted) moves the
//   user ID to the restoring device's new secret.
// - Wrong passwords are slowed by source address and by restore ID with growing delays (see
//   the constants); a request carrying the backup owner's secret is never slowed by them.
// - A player keeps the newest few backups; backups are limited in size, UTF-8 only, and in
//   frequency per player and per address.
// - The login report keeps the latest report of each player (time and backup text).
// - Every field is checked for its form (digits and length) and size before it reaches the store.
//
// The leaderboards (version 2 only): mode 11 sends in a run file, which the verifier replays
// before it is ranked; mode 12 answers a board's fastest 50 and the asker's own rank; mode 13
// answers a ranked run's file, to race as a ghost. Only replayed times are ever ranked, and a
// player is ranked once per board, with their best verified run.
//
// Independent of HTTP, so tests drive it directly; the clock is passed in.

#include "tools/web-service/RunVerifier.h"
#include "tools/web-service/WebStore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace webservice {

using FormFields = std::map<std::string, std::string>;

class WebApi {
public:
    static constexpr std::size_t MAX_GAME_DATA_BYTES = 128 * 1024;
    static constexpr std::size_t MAX_MESSAGE_BYTES = 4096;
    static constexpr std::size_t SECRET_HEX_DIGITS = 64;

    // Wrong passwords: the first FREE ones of a throttle are checked at once; after them each
    // further try must wait 1, 2, 4, ... seconds after the last failure, up to the cap. A
    // throttle forgets everything a day after its last failure. Tries that come too early are
    // answered "-3" without looking at the password, and do not count.
    static constexpr int FREE_WRONG_PASSWORDS_PER_ADDRESS = 5;
    static constexpr std::int64_t MAX_DELAY_PER_ADDRESS_SECONDS = 600;
    static constexpr int FREE_WRONG_PASSWORDS_PER_RESTORE_ID = 10;
    static constexpr std::int64_t MAX_DELAY_PER_RESTORE_ID_SECONDS = 60;
    static constexpr std::int64_t THROTTLE_FORGET_SECONDS = 24 * 3600;
    // Mode 3 (is this restore ID taken) per address.
    static constexpr std::int64_t RESTORE_ID_CHECKS_PER_WINDOW = 30;
    static constexpr std::int64_t RESTORE_ID_CHECK_WINDOW_SECONDS = 600;
    // Backups: a player keeps the newest few; uploads per hour per player and per address.
    static constexpr int BACKUPS_KEPT_PER_PLAYER = 3;
    static constexpr std::int64_t BACKUPS_PER_HOUR_PER_PLAYER = 10;
    static constexpr std::int64_t BACKUPS_PER_HOUR_PER_ADDRESS = 30;
    static constexpr std::int64_t BACKUP_BYTES_PER_HOUR_PER_ADDRESS = 4 * 1024 * 1024;
    // The longest rate window: a window that started longer ago than this is over for every limit.
    static constexpr std::int64_t LONGEST_WINDOW_SECONDS = 3600;
    static_assert(RESTORE_ID_CHECK_WINDOW_SECONDS <= LONGEST_WINDOW_SECONDS);
    // Throttles forgotten and windows over are deleted now and then by a request (once a minute
    // per process, at most PRUNE_BATCH rows of each table at a time; a full batch lets the next
    // request go on with it).
    static constexpr std::int64_t PRUNE_INTERVAL_SECONDS = 60;
    static constexpr std::int64_t PRUNE_BATCH = 5000;

    // Leaderboards: a run file is at most this big (a minute's race with every frame's step
    // different is about 20 KB); runs sent in per hour per player and per address; a board's
    // answer holds this many entries.
    static constexpr std::size_t MAX_RUN_BYTES = 256 * 1024;
    static constexpr std::int64_t RUNS_PER_HOUR_PER_PLAYER = 30;
    static constexpr std::int64_t RUNS_PER_HOUR_PER_ADDRESS = 300;
    static constexpr int BOARD_TOP = 50;

    // The delay a throttle with `failures` imposes after its last failure, in seconds.
    static std::int64_t ThrottleDelay(int failures, int freeFailures, std::int64_t maxDelay);

    WebApi(WebStore& store, std::string signature, std::function<std::int64_t()> nowUnixSeconds);

    // One request's answer; `peerAddress` is the client's address as the listener saw it (the
    // throttles and rate limits count by it).
    std::string Answer(const FormFields& form, const std::string& peerAddress);
    std::string Answer(const FormFields& form) { return Answer(form, ""); }

    // The verifier that replays the runs sent in; without one, mode 11 answers "-4" (busy).
    void UseVerifier(RunVerifier* runVerifier) { verifier = runVerifier; }

    // The date-time text the answers carry: ISO 8601 in UTC ("2026-12-23T15:46:34Z").
    static std::string FormatTime(std::int64_t unixSeconds);
    // The record texts the look-ups answer with, before encryption (exposed for tests and tools).
    // withCredentials false leaves RestoreID and Password empty; withData false leaves GameData empty.
    static std::string BackupJson(const BackupRecord& backup, std::int64_t now, bool withCredentials = true,
                                  bool withData = true);
    static std::string PresentJson(const PresentRecord& present);
    static std::string VersionJson(const VersionRecord& version);
    // How a board shows a player: the last four digits of the user ID, never the whole of it.
    static std::string PlayerTag(const std::string& userId);

    // The salted hash the store keeps of a secret; throws when the secure random source fails.
    static SecretHash HashSecret(const std::string& secret);
    static bool SecretMatches(const SecretHash& kept, const std::string& secret);
    // True when the text is well-formed UTF-8.
    static bool IsUtf8(const std::string& text);

private:
    struct Request;
    enum class Owner { Unknown, NoSecret, Match, Mismatch };

    std::string AnswerMode(int mode, const Request& request);
    std::string RegisterUser(const Request& request);
    std::string StoreBackup(const Request& request);
    std::string LookUpBackup(const Request& request);
    std::string CountRestore(const Request& request);
    std::string NextPresent(const Request& request);
    std::string ReceivePresent(const Request& request);
    std::string ReportLogin(const Request& request);
    std::string SubmitRun(const Request& request);
    std::string AnswerBoard(const Request& request);
    std::string FetchRankedRun(const Request& request);
    // Who the request is for its user ID; refusal text in `refusal` when it may not act for it.
    bool MayActFor(const Request& request, const std::string& userId, std::string& refusal);
    Owner OwnerOf(const std::string& userId, const std::string& secret);
    Owner OwnerClaiming(const Request& request, const std::string& userId);
    // The password check behind the two throttles; "" when the password is right, else the answer.
    std::string GuardedPasswordCheck(const Request& request, const BackupRecord& backup, const std::string& password);
    bool OverLimit(const std::string& key, std::int64_t window, std::int64_t amount, std::int64_t limit);
    void PruneNowAndThen();

    WebStore& store;
    std::string signature;
    std::function<std::int64_t()> now;
    std::atomic<std::int64_t> nextPruneAt{0};
    RunVerifier* verifier = nullptr;
};

}  // namespace webservice
