#pragma once
// The web service's one endpoint: a posted form in, a plain-text answer out. The field "mode"
// picks the operation (1-10), "sig" must carry the shared request signature, and the answer is
// either a short code ("1" yes/done, "0" no/nothing found, "-1" refused or failed) or, for the
// three look-ups (5 backup, 7 present, 10 version), a JSON record encrypted with the game's
// AES-128 key and written in Base64.
//
// What the game leaves to the service, decided here:
// - ElapsedHour counts whole hours since the backup was registered.
// - A look-up by user ID returns that player's newest backup.
// - A restore ID that received MAX_WRONG_PASSWORDS_PER_HOUR wrong passwords within the last
//   hour answers "0" to every look-up for the rest of that hour, right password or not, so a
//   known restore ID cannot be opened by trying all 100,000 passwords.
// - The login report keeps the latest report of each player (time and backup text).
// - Every field is checked for its form (digits and length) and size before it reaches the store.
//
// Independent of HTTP, so tests drive it directly; the clock is passed in.

#include "tools/web-service/WebStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace webservice {

using FormFields = std::map<std::string, std::string>;

class WebApi {
public:
    static constexpr int MAX_WRONG_PASSWORDS_PER_HOUR = 10;
    static constexpr std::size_t MAX_GAME_DATA_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_MESSAGE_BYTES = 4096;

    WebApi(WebStore& store, std::string signature, std::function<std::int64_t()> nowUnixSeconds);

    std::string Answer(const FormFields& form);

    // The date-time text the answers carry: ISO 8601 in UTC ("2026-12-23T15:46:34Z").
    static std::string FormatTime(std::int64_t unixSeconds);
    // The record texts the look-ups answer with, before encryption (exposed for tests and tools).
    static std::string BackupJson(const BackupRecord& backup, std::int64_t now);
    static std::string PresentJson(const PresentRecord& present);
    static std::string VersionJson(const VersionRecord& version);

private:
    std::string AnswerMode(int mode, const FormFields& form);
    std::string LookUpBackup(const FormFields& form);
    std::string CountRestore(const FormFields& form);
    bool GuardedPasswordCheck(const BackupRecord& backup, const std::string& password);

    WebStore& store;
    std::string signature;
    std::function<std::int64_t()> now;
};

}  // namespace webservice
