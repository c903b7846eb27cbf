#include "tools/web-service/WebApi.h"

#include "core/MarroUtil.h"
#include "engine/crypto/Base64.h"
#include "race/RunFile.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <ctime>
#include <exception>

namespace webservice {

namespace {

const std::string YES = "1";
const std::string NO = "0";
const std::string REFUSED = "-1";
const std::string NOT_YOURS = "-2";
const std::string SLOW_DOWN = "-3";
const std::string BUSY = "-4";

// A missing field and an empty one look the same to the callers.
std::string Field(const FormFields& form, const char* name) {
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

// Both limits are inclusive, and a minimum of 1 is what rejects an empty field.
bool IsDigits(const std::string& text, std::size_t minLength, std::size_t maxLength) {
    if (text.size() < minLength || text.size() > maxLength) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsUserId(const std::string& text) { return IsDigits(text, 1, 32); }
bool IsRestoreId(const std::string& text) { return IsDigits(text, 10, 10); }
bool IsPassword(const std::string& text) { return IsDigits(text, 5, 5); }
bool IsSecret(const std::string& text) {
    if (text.size() != WebApi::SECRET_HEX_DIGITS) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Encrypted(const std::string& json) { return MarroUtil::AES128_Encode(json); }

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("web service: SHA-256 failed");
    return Hex(digest, length);
}

}  // namespace

// One request as the modes see it: the fields, the protocol version and the peer.
struct WebApi::Request {
    const FormFields& form;
    const std::string& peer;
    bool v2 = false;
    std::string uid, rid, password, secret;

    // Version-2 codes become "-1" for an old game, which knows only "1", "0" and "-1".
    std::string Code(const std::string& code) const {
        return !v2 && (code == NOT_YOURS || code == SLOW_DOWN) ? REFUSED : code;
    }
};

// The store is kept by reference and must outlive this object.
WebApi::WebApi(WebStore& store, std::string signature, std::function<std::int64_t()> nowUnixSeconds)
    : store(store), signature(std::move(signature)), now(std::move(nowUnixSeconds)) {}

std::int64_t WebApi::ThrottleDelay(int failures, int freeFailures, std::int64_t maxDelay) {
    if (failures <= freeFailures) return 0;
    const int doublings = std::min(failures - freeFailures - 1, 30);
    return std::min<std::int64_t>(std::int64_t{1} << doublings, maxDelay);
}

std::string WebApi::Answer(const FormFields& form, const std::string& peerAddress) {
    if (Field(form, "sig") != signature) return REFUSED;
    const std::string mode = Field(form, "mode");
    if (!IsDigits(mode, 1, 2)) return REFUSED;
    const std::string version = Field(form, "v");
    if (!version.empty() && version != "1" && version != "2") return REFUSED;
    Request request{form, peerAddress, false, {}, {}, {}, {}};
    request.v2 = version == "2";
    request.uid = Field(form, "uid");
    request.rid = Field(form, "rid");
    request.password = Field(form, "p");
    request.secret = Field(form, "secret");
    const int number = std::stoi(mode);
    // Every version-2 request but those that act for nobody (1, 3, 10, 13) carries a secret.
    const bool needsSecret = number != 1 && number != 3 && number != 10 && number != 13;
    if (request.v2 ? needsSecret && !IsSecret(request.secret) : !request.secret.empty()) return REFUSED;
    std::string answer;
    try {
        answer = request.Code(AnswerMode(number, request));
    } catch (const std::exception&) {
        // A store failure must never reach the game as anything but the service's error code.
        answer = REFUSED;
    }
    PruneNowAndThen();
    return answer;
}

// Throttles and rate windows keep a row for every address and restore ID they ever counted;
// the ones that count for nothing any more (forgotten, or of a window that is over) go, a batch
// at a time, so the tables hold about a day's keys.
void WebApi::PruneNowAndThen() {
    const std::int64_t at = now();
    std::int64_t due = nextPruneAt.load();
    if (at < due || !nextPruneAt.compare_exchange_strong(due, at + PRUNE_INTERVAL_SECONDS)) return;
    try {
        const PrunedCounters pruned =
            store.PruneCounters(at - THROTTLE_FORGET_SECONDS, at - LONGEST_WINDOW_SECONDS, PRUNE_BATCH);
        if (pruned.throttles >= PRUNE_BATCH || pruned.windows >= PRUNE_BATCH) nextPruneAt = at;
    } catch (const std::exception&) {
        // The store is failing; the requests say so. Pruning tries again at the next interval.
    }
}

std::string WebApi::AnswerMode(int mode, const Request& request) {
    const std::string& uid = request.uid;
    switch (mode) {
        case 1:  // is this user ID taken
            if (!IsUserId(uid)) return REFUSED;
            return store.UserExists(uid) ? YES : NO;
        case 2:
            return RegisterUser(request);
        case 3:  // is this restore ID taken
            if (!IsRestoreId(request.rid)) return REFUSED;
            if (OverLimit("rid-check:" + request.peer, RESTORE_ID_CHECK_WINDOW_SECONDS, 1, RESTORE_ID_CHECKS_PER_WINDOW))
                return SLOW_DOWN;
            return store.RestoreIdExists(request.rid) ? YES : NO;
        case 4:
            return StoreBackup(request);
        case 5:
            return LookUpBackup(request);
        case 6:
            return CountRestore(request);
        case 7:
            return NextPresent(request);
        case 8:
            return ReceivePresent(request);
        case 9:
            return ReportLogin(request);
        case 11:
            return SubmitRun(request);
        case 12:
            return AnswerBoard(request);
        case 13:
            return FetchRankedRun(request);
        case 10: {  // the application's version record
            const auto version = store.Version();
            return version ? Encrypted(VersionJson(*version)) : NO;
        }
        default:
            return REFUSED;
    }
}

// Version 2 registers the ID with its device's secret. The same secret sent again (its first
// answer was lost) is "1" again; a version-2 game whose ID an old game registered claims it
// with its secret, once. An old game registers without a secret.
std::string WebApi::RegisterUser(const Request& request) {
    if (!IsUserId(request.uid)) return REFUSED;
    if (!request.v2) return store.AddUser(request.uid, now()) ? YES : NO;
    switch (OwnerOf(request.uid, request.secret)) {
        case Owner::Match: return YES;
        case Owner::Mismatch: return NO;
        case Owner::NoSecret: return store.ClaimUserSecret(request.uid, HashSecret(request.secret)) ? YES : NO;
        case Owner::Unknown: break;
    }
    return store.AddUser(request.uid, now(), HashSecret(request.secret)) ? YES : NO;
}

WebApi::Owner WebApi::OwnerOf(const std::string& userId, const std::string& secret) {
    const auto user = store.User(userId);
    if (!user) return Owner::Unknown;
    if (!user->secret) return Owner::NoSecret;
    return !secret.empty() && SecretMatches(*user->secret, secret) ? Owner::Match : Owner::Mismatch;
}

// A version-2 request for an ID an old game registered claims it with its secret, as mode 2
// would: the first current game to speak for an old ID keeps it.
WebApi::Owner WebApi::OwnerClaiming(const Request& request, const std::string& userId) {
    const Owner owner = OwnerOf(userId, request.secret);
    if (owner != Owner::NoSecret || !request.v2 || request.secret.empty()) return owner;
    store.ClaimUserSecret(userId, HashSecret(request.secret));
    return OwnerOf(userId, request.secret);
}

// Version 2: only the device holding the ID's secret acts for it. An old game acts only for
// IDs no version-2 game holds (it cannot prove anything, so the answers it gets are restricted
// instead, see LookUpBackup).
bool WebApi::MayActFor(const Request& request, const std::string& userId, std::string& refusal) {
    const Owner owner = OwnerClaiming(request, userId);
    if (request.v2) {
        if (owner == Owner::Match) return true;
        refusal = owner == Owner::Mismatch ? NOT_YOURS : owner == Owner::Unknown ? NO : REFUSED;
        return false;
    }
    if (owner == Owner::Mismatch) {
        refusal = REFUSED;
        return false;
    }
    if (owner == Owner::Unknown) {
        refusal = NO;
        return false;
    }
    return true;
}

bool WebApi::OverLimit(const std::string& key, std::int64_t window, std::int64_t amount, std::int64_t limit) {
    const std::int64_t at = now();
    const std::int64_t start = at - ((at % window) + window) % window;
    return store.AddToWindow(key, start, amount) > limit;
}

std::string WebApi::StoreBackup(const Request& request) {
    BackupRecord backup;
    backup.restoreId = request.rid;
    backup.password = request.password;
    backup.userId = request.uid;
    backup.gameData = Field(request.form, "data");
    backup.registeredAt = now();
    if (!IsRestoreId(backup.restoreId) || !IsPassword(backup.password)) return REFUSED;
    if (request.v2 ? !IsUserId(backup.userId) : !backup.userId.empty() && !IsUserId(backup.userId)) return REFUSED;
    if (backup.gameData.empty() || backup.gameData.size() > MAX_GAME_DATA_BYTES || !IsUtf8(backup.gameData))
        return REFUSED;
    if (!backup.userId.empty()) {
        // An old game's backup under an ID it registered itself (no secret) is still taken; it
        // can only ever be fetched with its restore ID and password.
        const Owner owner = OwnerClaiming(request, backup.userId);
        if (request.v2 ? owner != Owner::Match : owner == Owner::Mismatch)
            return request.v2 && owner == Owner::Mismatch ? NOT_YOURS : REFUSED;
        if (OverLimit("backups-uid:" + backup.userId, 3600, 1, BACKUPS_PER_HOUR_PER_PLAYER)) return SLOW_DOWN;
    }
    if (OverLimit("backups-addr:" + request.peer, 3600, 1, BACKUPS_PER_HOUR_PER_ADDRESS) ||
        OverLimit("backup-bytes-addr:" + request.peer, 3600, static_cast<std::int64_t>(backup.gameData.size()),
                  BACKUP_BYTES_PER_HOUR_PER_ADDRESS))
        return SLOW_DOWN;
    return store.AddBackup(backup, BACKUPS_KEPT_PER_PLAYER) ? YES : NO;
}

// Mode 5 comes in two shapes: the player's own newest backup by user ID (restore ID and
// password empty), or any backup by restore ID and password (user ID empty).
std::string WebApi::LookUpBackup(const Request& request) {
    const std::string& uid = request.uid;
    const std::string& rid = request.rid;
    const std::string& password = request.password;
    if (!uid.empty() && rid.empty() && password.empty()) {
        if (!IsUserId(uid)) return REFUSED;
        // Without the owner's secret only the dates are answered: the backup page of any
        // game may show when a backup was made, nobody learns how to open it.
        bool owner = false;
        if (request.v2) {
            const Owner who = OwnerClaiming(request, uid);
            if (who == Owner::Mismatch) return NOT_YOURS;
            owner = who == Owner::Match;
        }
        const auto backup = store.NewestBackupOfUser(uid);
        if (!backup) return NO;
        const bool restorable = (now() - backup->registeredAt) / 3600 >= 8;
        return Encrypted(BackupJson(*backup, now(), false, owner && restorable));
    }
    if (!uid.empty() || !IsRestoreId(rid) || !IsPassword(password)) return REFUSED;
    const auto backup = store.BackupByRestoreId(rid);
    if (!backup) {
        // An unknown restore ID costs a wrong password like any other miss, so probing for
        // restore IDs is slowed as much as guessing passwords.
        BackupRecord none;
        none.restoreId = rid;
        const std::string refusal = GuardedPasswordCheck(request, none, password);
        return refusal.empty() ? NO : refusal;
    }
    if (const std::string refusal = GuardedPasswordCheck(request, *backup, password); !refusal.empty()) return refusal;
    const bool restorable = (now() - backup->registeredAt) / 3600 >= 8;
    // The game applies a backup only once it counts 8 hours; then the player's ID moves to the
    // restoring device's new secret, and the old device is told at its next start.
    if (request.v2 && restorable && !backup->userId.empty())
        store.BindUserSecret(backup->userId, HashSecret(request.secret), now());
    return Encrypted(BackupJson(*backup, now(), true, restorable || !request.v2));
}

std::string WebApi::CountRestore(const Request& request) {
    const std::string& uid = request.uid;
    const std::string& rid = request.rid;
    const std::string& password = request.password;
    if (request.v2 && rid.empty() && password.empty()) {
        // "Load from cloud" on the owner's device: the newest backup, by the secret.
        if (!IsUserId(uid)) return REFUSED;
        std::string refusal;
        if (!MayActFor(request, uid, refusal)) return refusal;
        const auto backup = store.NewestBackupOfUser(uid);
        return backup && store.CountRestore(backup->restoreId, now()) ? YES : NO;
    }
    if (!IsRestoreId(rid) || !IsPassword(password) || (!uid.empty() && !IsUserId(uid))) return REFUSED;
    const auto backup = store.BackupByRestoreId(rid);
    if (!backup) return NO;
    if (const std::string refusal = GuardedPasswordCheck(request, *backup, password); !refusal.empty()) return refusal;
    if (!uid.empty() && uid != backup->userId) return NO;
    return store.CountRestore(rid, now()) ? YES : NO;
}

std::string WebApi::NextPresent(const Request& request) {
    if (!IsUserId(request.uid)) return REFUSED;
    std::string refusal;
    if (!MayActFor(request, request.uid, refusal)) return refusal;
    const auto present = store.NextPresent(request.uid);
    return present ? Encrypted(PresentJson(*present)) : NO;
}

std::string WebApi::ReceivePresent(const Request& request) {
    const std::string pid = Field(request.form, "pid");
    if (!IsUserId(request.uid) || !IsDigits(pid, 1, 19)) return REFUSED;
    std::string refusal;
    if (!MayActFor(request, request.uid, refusal)) return refusal;
    return store.MarkPresentReceived(request.uid, pid, now()) ? YES : NO;
}

std::string WebApi::ReportLogin(const Request& request) {
    const std::string data = Field(request.form, "data");
    if (!IsUserId(request.uid) || data.size() > MAX_GAME_DATA_BYTES || !IsUtf8(data)) return REFUSED;
    std::string refusal;
    if (!MayActFor(request, request.uid, refusal)) return refusal;
    return store.RecordLogin(request.uid, data, now()) ? YES : NO;
}

// Two throttles stand in front of every password: one for the address the try comes from and
// one for the restore ID it is for. The owner's own device (its secret matches the backup's
// player) passes both and counts against neither.
std::string WebApi::GuardedPasswordCheck(const Request& request, const BackupRecord& backup,
                                         const std::string& password) {
    if (request.v2 && !backup.userId.empty() && OwnerOf(backup.userId, request.secret) == Owner::Match)
        return backup.password == password ? "" : NO;
    const std::int64_t at = now();
    const std::string byAddress = "pw-addr:" + request.peer;
    const std::string byRestoreId = "pw-rid:" + backup.restoreId;
    const auto live = [&](const std::optional<ThrottleRecord>& throttle) {
        return throttle && throttle->lastFailureAt >= at - THROTTLE_FORGET_SECONDS;
    };
    const auto blocked = [&](const std::optional<ThrottleRecord>& throttle, int free, std::int64_t maxDelay) {
        return live(throttle) && at < throttle->lastFailureAt + ThrottleDelay(throttle->failures, free, maxDelay);
    };
    const auto counted = [&](const std::optional<ThrottleRecord>& throttle) {
        return ThrottleRecord{live(throttle) ? throttle->failures + 1 : 1, at};
    };
    // The try is reserved before the password is looked at: both throttles count it as a
    // failure in one compare-and-set on what was read, so parallel tries that read the same
    // counts cannot all pass; the losers read again and usually find themselves slowed. One that
    // keeps losing the race is answered as slowed too.
    std::optional<ThrottleRecord> addressBefore;
    bool reserved = false;
    for (int attempt = 0; attempt < 8 && !reserved; ++attempt) {
        addressBefore = store.Throttle(byAddress);
        const auto restoreIdBefore = store.Throttle(byRestoreId);
        if (blocked(addressBefore, FREE_WRONG_PASSWORDS_PER_ADDRESS, MAX_DELAY_PER_ADDRESS_SECONDS) ||
            blocked(restoreIdBefore, FREE_WRONG_PASSWORDS_PER_RESTORE_ID, MAX_DELAY_PER_RESTORE_ID_SECONDS))
            return SLOW_DOWN;
        reserved = store.ReplaceThrottles({{byAddress, addressBefore, counted(addressBefore)},
                                           {byRestoreId, restoreIdBefore, counted(restoreIdBefore)}});
    }
    if (!reserved) return SLOW_DOWN;
    if (!backup.password.empty() && backup.password.size() == password.size() &&
        CRYPTO_memcmp(backup.password.data(), password.data(), password.size()) == 0) {
        store.ClearThrottle(byRestoreId);
        // A right password costs the address nothing: it gets its reserved try back, unless
        // other tries changed its throttle meanwhile (then it keeps the count, erring on the safe side).
        const ThrottleRecord refund = live(addressBefore) ? *addressBefore : ThrottleRecord{0, at};
        store.ReplaceThrottles({{byAddress, counted(addressBefore), refund}});
        return "";
    }
    return NO;
}

SecretHash WebApi::HashSecret(const std::string& secret) {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("web service: the secure random source failed");
    SecretHash kept;
    kept.salt = Hex(salt, sizeof salt);
    kept.hash = Sha256Hex(kept.salt + secret);
    return kept;
}

bool WebApi::SecretMatches(const SecretHash& kept, const std::string& secret) {
    const std::string hash = Sha256Hex(kept.salt + secret);
    return hash.size() == kept.hash.size() && CRYPTO_memcmp(hash.data(), kept.hash.data(), hash.size()) == 0;
}

bool WebApi::IsUtf8(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string WebApi::FormatTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one between threads.
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string WebApi::BackupJson(const BackupRecord& backup, std::int64_t now, bool withCredentials, bool withData) {
    const std::int64_t elapsed = now > backup.registeredAt ? (now - backup.registeredAt) / 3600 : 0;
    nlohmann::json record = {
        {"RestoreID", withCredentials ? backup.restoreId : std::string()},
        {"Password", withCredentials ? backup.password : std::string()},
        {"UserID", backup.userId},
        {"RegistDateTime", FormatTime(backup.registeredAt)},
        {"LastRestoreDateTime", backup.lastRestoreAt ? FormatTime(*backup.lastRestoreAt) : std::string()},
        {"RestoreCount", backup.restoreCount},
        {"GameData", withData ? backup.gameData : std::string()},
        {"ElapsedHour", static_cast<int>(std::min<std::int64_t>(elapsed, 2'000'000'000))},
    };
    return record.dump();
}

std::string WebApi::PresentJson(const PresentRecord& present) {
    // PresentID goes out as text and ItemCount as a number, following the types in the record.
    nlohmann::json record = {
        {"PresentID", present.presentId},       {"UserID", present.userId},
        {"ItemID", present.itemId},             {"ItemCount", present.itemCount},
        {"MessageEN", present.messageEn},       {"MessageJA", present.messageJa},
        {"RegistDateTime", FormatTime(present.registeredAt)},
    };
    return record.dump();
}

std::string WebApi::VersionJson(const VersionRecord& version) {
    return nlohmann::json{{"CurrentVersion", version.currentVersion}, {"MinVersion", version.minVersion}}.dump();
}

// --- Leaderboards ----------------------------------------------------------------------------

namespace {

// A stage's ID as run files and boards name it: 1-32 of [A-Za-z0-9_].
bool IsStageId(const std::string& text) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

nlohmann::json EntryJson(const BoardEntry& entry, const std::string& asker) {
    return {{"Rank", entry.rank},
            {"RunID", std::to_string(entry.runId)},
            {"Player", WebApi::PlayerTag(entry.userId)},
            {"You", !asker.empty() && entry.userId == asker},
            {"VehicleID", entry.vehicleId},
            {"TimeMs", entry.timeMs},
            {"VerifiedDateTime", WebApi::FormatTime(entry.verifiedAt)}};
}

}  // namespace

std::string WebApi::PlayerTag(const std::string& userId) {
    return userId.size() <= 4 ? userId : userId.substr(userId.size() - 4);
}

// Mode 11: the run file (Base64 in "run") of the asker's race. Answers "1" queued for the
// verifier, "0" not faster than the asker's ranked run there (nothing queued), "-1" not a run
// (the refusal is kept for the operator) or a bad form, "-2" not the ID's secret, "-3" past
// the limits, "-4" the verifier is busy (try later).
std::string WebApi::SubmitRun(const Request& request) {
    if (!request.v2 || !IsUserId(request.uid)) return REFUSED;
    const std::string encoded = Field(request.form, "run");
    if (encoded.empty() || encoded.size() > (MAX_RUN_BYTES / 3 + 1) * 4) return REFUSED;
    std::string refusal;
    if (!MayActFor(request, request.uid, refusal)) return refusal;
    // A place in the queue first: an answer of "busy" costs the player nothing of their limits.
    if (!verifier || !verifier->Reserve()) return BUSY;
    struct Place {
        RunVerifier* verifier;
        bool kept = false;
        ~Place() {
            if (!kept) verifier->Cancel();
        }
    } place{verifier};
    if (OverLimit("runs-uid:" + request.uid, 3600, 1, RUNS_PER_HOUR_PER_PLAYER) ||
        OverLimit("runs-addr:" + request.peer, 3600, 1, RUNS_PER_HOUR_PER_ADDRESS))
        return SLOW_DOWN;
    const auto bytes = engine::Base64::Decode(encoded);
    RunSubmission submission;
    submission.userId = request.uid;
    submission.address = request.peer;
    submission.submittedAt = now();
    submission.stageId = submission.vehicleId = "-";
    if (!bytes) {
        submission.reason = "not Base64";
        store.AddRefusedSubmission(submission);
        return REFUSED;
    }
    submission.runData.assign(bytes.Value().begin(), bytes.Value().end());
    const auto run = runfile::Parse(bytes.Value());
    if (!run) {
        // Damaged, cut, out of bounds (a step outside 1/240 .. 1/15 s): never replayed.
        submission.reason = "the run file was refused: " + run.Error();
        store.AddRefusedSubmission(submission);
        return REFUSED;
    }
    submission.stageId = run.Value().stageID;
    submission.difficulty = run.Value().difficulty;
    submission.vehicleId = run.Value().vehicleID;
    submission.claimedMs = std::llround(static_cast<double>(run.Value().claimedTimeSec) * 1000.0);
    if (submission.difficulty < 0 || submission.difficulty >= static_cast<int>(std::size(DIFFICULTY_NAMES))) {
        submission.reason = "the run file was refused: no such difficulty";
        store.AddRefusedSubmission(submission);
        return REFUSED;
    }
    if (const auto ranked = store.RankedTimeOf(submission.stageId, submission.difficulty, submission.userId);
        ranked && *ranked <= submission.claimedMs)
        return NO;
    submission.id = store.AddRunSubmission(submission);
    place.kept = true;
    verifier->Enqueue(std::move(submission));
    return YES;
}

// Mode 12: "stage" and "difficulty" (EASY ... EXPERT); the board's fastest BOARD_TOP and the
// asker's own entry, as a record.
std::string WebApi::AnswerBoard(const Request& request) {
    const std::string stage = Field(request.form, "stage");
    const int difficulty = DifficultyNumber(Field(request.form, "difficulty"));
    if (!request.v2 || !IsUserId(request.uid) || !IsStageId(stage) || difficulty < 0) return REFUSED;
    std::string refusal;
    if (!MayActFor(request, request.uid, refusal)) return refusal;
    nlohmann::json entries = nlohmann::json::array();
    for (const BoardEntry& entry : store.Board(stage, difficulty, BOARD_TOP)) entries.push_back(EntryJson(entry, request.uid));
    const auto own = store.BoardEntryOf(stage, difficulty, request.uid);
    nlohmann::json record = {
        {"StageID", stage},
        {"Difficulty", std::string(DIFFICULTY_NAMES[difficulty])},
        {"Count", store.BoardSize(stage, difficulty)},
        {"Entries", entries},
        {"YourRank", own ? own->rank : 0},
        {"YourTimeMs", own ? own->timeMs : 0},
        {"YourRunID", own ? std::to_string(own->runId) : std::string()},
        {"AnsweredDateTime", FormatTime(now())},
    };
    return Encrypted(record.dump());
}

// Mode 13: "run" = a ranked run's ID; its entry and its run file (Base64 in "Run"), or "0"
// when it is not on a board (never ranked, replaced by a faster one, or removed).
std::string WebApi::FetchRankedRun(const Request& request) {
    const std::string id = Field(request.form, "run");
    if (!request.v2 || !IsDigits(id, 1, 18)) return REFUSED;
    const auto ranked = store.RankedRun(std::stoll(id));
    if (!ranked) return NO;
    nlohmann::json record = EntryJson(ranked->first, request.uid);
    record["StageID"] = ranked->first.stageId;
    record["Difficulty"] = std::string(DIFFICULTY_NAMES[std::clamp(ranked->first.difficulty, 0, 3)]);
    record["Run"] = engine::Base64::Encode(ranked->second);
    return Encrypted(record.dump());
}

}  // namespace webservice
