/*
 * Takes a request through three stages: Answer checks the signature and the mode, AnswerMode
 * checks the fields that mode needs, and then the store is asked. Backup look-ups and restore
 * counts that carry a password share GuardedPasswordCheck, whose attempts are kept in the store
 * and not in this object. Records found are turned into JSON and encrypted last. Badly formed
 * input and exceptions give "-1"; a well-formed request the store cannot satisfy gives "0".
 */
#include "tools/web-service/WebApi.h"

#include "core/MarroUtil.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <exception>

namespace webservice {

namespace {

const std::string YES = "1";
const std::string NO = "0";
const std::string REFUSED = "-1";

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

// Up to 32 digits do not fit a 64-bit integer, so user IDs stay text throughout.
bool IsUserId(const std::string& text) { return IsDigits(text, 1, 32); }
bool IsRestoreId(const std::string& text) { return IsDigits(text, 10, 10); }
// Compared as text, so leading zeros count: "00042" is valid and "42" is not.
bool IsPassword(const std::string& text) { return IsDigits(text, 5, 5); }

std::string Encrypted(const std::string& json) { return MarroUtil::AES128_Encode(json); }

}  // namespace

// The store is kept by reference and must outlive this object.
WebApi::WebApi(WebStore& store, std::string signature, std::function<std::int64_t()> nowUnixSeconds)
    : store(store), signature(std::move(signature)), now(std::move(nowUnixSeconds)) {}

std::string WebApi::Answer(const FormFields& form) {
    if (Field(form, "sig") != signature) return REFUSED;
    const std::string mode = Field(form, "mode");
    // Two digits at most keep std::stoi from failing or overflowing. "05" passes and means mode 5;
    // "99" passes here and is refused by AnswerMode.
    if (!IsDigits(mode, 1, 2)) return REFUSED;
    try {
        return AnswerMode(std::stoi(mode), form);
    } catch (const std::exception&) {
        // A store failure must never reach the game as anything but the service's error code.
        return REFUSED;
    }
}

std::string WebApi::AnswerMode(int mode, const FormFields& form) {
    const std::string uid = Field(form, "uid");
    const std::string rid = Field(form, "rid");
    switch (mode) {
        case 1:  // is this user ID taken
            if (!IsUserId(uid)) return REFUSED;
            return store.UserExists(uid) ? YES : NO;
        case 2:  // register a user ID
            if (!IsUserId(uid)) return REFUSED;
            // AddUser itself finds out whether the ID is taken, which leaves no gap between a
            // check and the insert.
            return store.AddUser(uid, now()) ? YES : NO;
        case 3:  // is this restore ID taken
            if (!IsRestoreId(rid)) return REFUSED;
            return store.RestoreIdExists(rid) ? YES : NO;
        case 4: {  // store a backup
            BackupRecord backup;
            backup.restoreId = rid;
            backup.password = Field(form, "p");
            backup.userId = uid;
            backup.gameData = Field(form, "data");
            backup.registeredAt = now();
            if (!IsRestoreId(backup.restoreId) || !IsPassword(backup.password)) return REFUSED;
            // A backup may come without a user ID; it can then be looked up only by restore ID and
            // password.
            if (!uid.empty() && !IsUserId(uid)) return REFUSED;
            // The limit counts bytes, and exactly 524,288 is still accepted.
            if (backup.gameData.empty() || backup.gameData.size() > MAX_GAME_DATA_BYTES) return REFUSED;
            return store.AddBackup(backup) ? YES : NO;
        }
        case 5:
            return LookUpBackup(form);
        case 6:
            return CountRestore(form);
        case 7: {  // the next present waiting for a player
            if (!IsUserId(uid)) return REFUSED;
            // Looking does not use the present up; the same one is answered until mode 8 reports
            // it received.
            const auto present = store.NextPresent(uid);
            return present ? Encrypted(PresentJson(*present)) : NO;
        }
        case 8: {  // a present received
            const std::string pid = Field(form, "pid");
            // 19 digits is the length of the largest signed 64-bit integer, the range of SQLite's
            // row IDs.
            if (!IsUserId(uid) || !IsDigits(pid, 1, 19)) return REFUSED;
            return store.MarkPresentReceived(uid, pid, now()) ? YES : NO;
        }
        case 9: {  // a login report with the current backup text
            const std::string data = Field(form, "data");
            // Unlike a backup in mode 4, the text may be empty here.
            if (!IsUserId(uid) || data.size() > MAX_GAME_DATA_BYTES) return REFUSED;
            return store.RecordLogin(uid, data, now()) ? YES : NO;
        }
        case 10: {  // the application's version record
            const auto version = store.Version();
            return version ? Encrypted(VersionJson(*version)) : NO;
        }
        default:
            return REFUSED;
    }
}

// Mode 5 comes in two shapes: the player's own newest backup by user ID (restore ID and
// password empty), or any backup by restore ID and password (user ID empty).
std::string WebApi::LookUpBackup(const FormFields& form) {
    const std::string uid = Field(form, "uid");
    const std::string rid = Field(form, "rid");
    const std::string password = Field(form, "p");
    if (!uid.empty() && rid.empty() && password.empty()) {
        if (!IsUserId(uid)) return REFUSED;
        const auto backup = store.NewestBackupOfUser(uid);
        return backup ? Encrypted(BackupJson(*backup, now())) : NO;
    }
    // Mixed shapes end here: a user ID sent along with a restore ID or a password is refused.
    if (!uid.empty() || !IsRestoreId(rid) || !IsPassword(password)) return REFUSED;
    const auto backup = store.BackupByRestoreId(rid);
    // An unknown restore ID and a wrong password get the same answer, so the reply does not tell
    // which it was.
    if (!backup || !GuardedPasswordCheck(*backup, password)) return NO;
    return Encrypted(BackupJson(*backup, now()));
}

std::string WebApi::CountRestore(const FormFields& form) {
    const std::string uid = Field(form, "uid");
    const std::string rid = Field(form, "rid");
    const std::string password = Field(form, "p");
    if (!IsRestoreId(rid) || !IsPassword(password) || (!uid.empty() && !IsUserId(uid))) return REFUSED;
    const auto backup = store.BackupByRestoreId(rid);
    if (!backup || !GuardedPasswordCheck(*backup, password)) return NO;
    // A user ID is optional, but if sent it must be the backup's owner. This comes after the
    // password check, so a mismatch alone is not recorded as a wrong password.
    if (!uid.empty() && uid != backup->userId) return NO;
    return store.CountRestore(rid, now()) ? YES : NO;
}

// The limit is tested before the password, and attempts made while it holds are not recorded, so
// they do not prolong it. With ten wrong passwords at seconds 1000 to 1009, a try at 4600 still
// counts all ten and fails; at 4601 only nine remain and the password is compared. A right
// password does not clear the count.
bool WebApi::GuardedPasswordCheck(const BackupRecord& backup, const std::string& password) {
    const std::int64_t at = now();
    if (store.WrongPasswordsSince(backup.restoreId, at - 3600) >= MAX_WRONG_PASSWORDS_PER_HOUR) return false;
    if (backup.password == password) return true;
    store.RecordWrongPassword(backup.restoreId, at);
    return false;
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

std::string WebApi::BackupJson(const BackupRecord& backup, std::int64_t now) {
    // Whole hours, rounded down: 7199 seconds give 1. A registration time in the future gives 0
    // rather than a negative count, and the cap below keeps the cast to int in range.
    const std::int64_t elapsed = now > backup.registeredAt ? (now - backup.registeredAt) / 3600 : 0;
    nlohmann::json record = {
        {"RestoreID", backup.restoreId},
        {"Password", backup.password},
        {"UserID", backup.userId},
        {"RegistDateTime", FormatTime(backup.registeredAt)},
        {"LastRestoreDateTime", backup.lastRestoreAt ? FormatTime(*backup.lastRestoreAt) : std::string()},
        {"RestoreCount", backup.restoreCount},
        {"GameData", backup.gameData},
        {"ElapsedHour", static_cast<int>(std::min<std::int64_t>(elapsed, 2'000'000'000))},
    };
    // dump throws on text that is not valid UTF-8; within a request, Answer turns that into "-1".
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

}  // namespace webservice
