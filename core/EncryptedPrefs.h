#pragma once
// The encrypted save store: the only way the game keeps anything between runs. Every entry
// is written with its key and its value encrypted (AES-256-CBC, key and IV derived from the
// build's password and salt), so a save file can be neither read nor edited as plain text.
// Values are stored as texts: integers and floats in the fixed "es-us" culture's "G" form,
// booleans as "True"/"False", date-times as their packed 64-bit form.
//
// Every load takes the value the caller wants when the entry is missing or unreadable. Every
// save is durable when it returns; wrap the saves of one record in BeginBatch() to make them
// one commit that lands whole or not at all.
//
// Static, like the device's one save file it fronts. The store file is the platform's default
// unless a StoreChoice is alive: the game binary makes one for its save folder at start, tools
// and tests make theirs for scratch files. Main thread only.

#include "engine/crypto/Bytes.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsWriteBatch.h"
#include "engine/time/DateTime.h"
#include "engine/util/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class EncryptedPrefs {
public:
    // The text-to-text cipher of keys and values. The key and IV are derived once per process,
    // on the first call, with PBKDF2-HMAC-SHA1 (1000 iterations) over PASS and SALT.
    class Enc {
    public:
        static constexpr int KEY_SIZE = 256;    // bits
        static constexpr int BLOCK_SIZE = 128;  // bits
        static constexpr int ITERATIONS = 1000;
        // Build configuration values; never logged.
        static std::string_view PASS();
        static std::string_view SALT();

        // UTF-8 bytes -> AES-256-CBC with PKCS #7 -> Base64. An empty text gives 24 characters.
        static std::string EncryptString(std::string_view text);
        // Base64 -> AES -> text; an error for text that is not Base64 or does not decrypt.
        static engine::Result<std::string> DecryptString(std::string_view text);

        // The key and IV as (KEY_SIZE / 8) and (BLOCK_SIZE / 8) bytes of one PBKDF2 stream.
        static void GenerateKeyFromPassword(int keySizeBits, int blockSizeBits, engine::Bytes& key,
                                            engine::Bytes& iv);
    };

    // Chooses the store every call uses while it lives, and gives back the one chosen before
    // when it goes (the default file, opened on the next use, when there was none). Choices
    // end in the reverse order of their making; never end one while a write batch is open.
    class StoreChoice {
    public:
        explicit StoreChoice(std::shared_ptr<engine::PrefsStore> store);
        // Opens the file as PrefsStore::Open does; a save none of whose entries decrypts
        // (written with another password) is set aside as a damaged one is, and a fresh save
        // started.
        explicit StoreChoice(const std::filesystem::path& file);
        ~StoreChoice();
        StoreChoice(const StoreChoice&) = delete;
        StoreChoice& operator=(const StoreChoice&) = delete;

        engine::PrefsStore& Store() const { return *chosen; }

    private:
        std::shared_ptr<engine::PrefsStore> chosen;
        std::shared_ptr<engine::PrefsStore> before;
    };
    static engine::PrefsStore& Store();
    // Whether the store holds entries and none of their keys decrypts to a key the game writes.
    static bool HoldsOnlyUnreadableEntries(const engine::PrefsStore& store);

    // One durable commit for every save made while the returned scope is open; see PrefsWriteBatch.
    static engine::PrefsWriteBatch BeginBatch();

    // Each writes the entry and flushes; false when the store could not write it (already logged).
    static bool SaveString(std::string_view key, std::string_view value);
    static bool SaveInt(std::string_view key, std::int32_t value);
    static bool SaveFloat(std::string_view key, float value);
    static bool SaveBool(std::string_view key, bool value);
    static bool SaveDateTime(std::string_view key, const engine::DateTime& value);

    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static bool LoadBool(std::string_view key, bool defaultValue);
    static engine::DateTime LoadDateTime(std::string_view key, const engine::DateTime& defaultValue);

    // Removes one entry; like the store's own delete it needs no separate flush.
    static bool DeleteKey(std::string_view key);
    // Removes every entry of the store (a cloud restore starts from an empty save).
    static bool DeleteAll();
    static bool Flush();

    // The value-text forms, shared with the save-file tool.
    static std::string ToValueText(std::int32_t value);
    static std::string ToValueText(float value);
    static std::string ToValueText(bool value);
    static std::string ToValueText(const engine::DateTime& value);

private:
    static std::unique_ptr<engine::PrefsStore> OpenReadable(const std::filesystem::path& file);
};
