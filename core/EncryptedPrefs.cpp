#include "core/EncryptedPrefs.h"

#include "core/BuildConfig.h"
#include "core/ParseCultureInfo.h"
#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"

#include <stdexcept>
#include <unordered_map>

namespace {

std::shared_ptr<engine::PrefsStore>& CurrentStore() {
    static std::shared_ptr<engine::PrefsStore> store;
    return store;
}

// Created on the first use of the cipher and kept for the life of the process.
const engine::AesCbc& Cipher() {
    // If the set-up throws, the static stays uninitialized and the next call tries again.
    static const engine::AesCbc cipher = [] {
        engine::Bytes key, iv;
        EncryptedPrefs::Enc::GenerateKeyFromPassword(EncryptedPrefs::Enc::KEY_SIZE, EncryptedPrefs::Enc::BLOCK_SIZE,
                                                     key, iv);
        auto created = engine::AesCbc::Create(std::move(key), std::move(iv));
        if (!created) throw std::logic_error("save store cipher: " + created.Error());
        return std::move(created).Value();
    }();
    return cipher;
}

// The stored form of a plain key. Keys repeat (every save of a record writes the same ones, a
// restore thousands of them) and the cipher is fixed for the process, so each key is
// encrypted once. The cache is bounded so an unusual run cannot grow it without limit.
const std::string& StoredKey(std::string_view key) {
    static std::unordered_map<std::string, std::string> cache;
    constexpr std::size_t MAX_CACHED_KEYS = 16384;
    if (const auto found = cache.find(std::string(key)); found != cache.end()) return found->second;
    // Clearing ends the life of every cached string, so use a returned reference before asking for
    // another key. With 16384 keys held, the next new key empties the cache and becomes its only
    // entry.
    if (cache.size() >= MAX_CACHED_KEYS) cache.clear();
    return cache.emplace(std::string(key), EncryptedPrefs::Enc::EncryptString(key)).first->second;
}

// A save-store float may be written in exponent form ("1E-05"), so reading one must accept it.
constexpr unsigned FLOAT_VALUE_STYLE = ParseCultureInfo::NUMBER | ParseCultureInfo::ALLOW_EXPONENT;

}  // namespace

// With another password or salt the encrypted keys come out different, so entries saved before
// would read as missing.
std::string_view EncryptedPrefs::Enc::PASS() { return GetBuildConfig().saveStorePassword; }
std::string_view EncryptedPrefs::Enc::SALT() { return GetBuildConfig().saveStoreSalt; }

void EncryptedPrefs::Enc::GenerateKeyFromPassword(int keySizeBits, int blockSizeBits, engine::Bytes& key,
                                                  engine::Bytes& iv) {
    const auto keyBytes = static_cast<std::size_t>(keySizeBits / 8);
    const auto ivBytes = static_cast<std::size_t>(blockSizeBits / 8);
    // One derivation yields both parts, key first: sizes of 256 and 128 bits, for example, ask for
    // 48 bytes, of which 0 to 31 are the key and 32 to 47 the IV. Changing the order, the sizes or
    // ITERATIONS changes the cipher, and existing entries can no longer be read.
    auto stream = engine::Pbkdf2::HmacSha1(PASS(), engine::ToBytes(SALT()), ITERATIONS, keyBytes + ivBytes);
    if (!stream) throw std::logic_error("save store key derivation: " + stream.Error());
    const engine::Bytes& bytes = stream.Value();
    key.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(bytes.begin() + static_cast<std::ptrdiff_t>(keyBytes), bytes.end());
}

std::string EncryptedPrefs::Enc::EncryptString(std::string_view text) {
    auto cipher = Cipher().Encrypt(text);
    if (!cipher) throw std::runtime_error("save store encryption: " + cipher.Error());
    return engine::Base64::Encode(cipher.Value());
}

// Bad Base64 and a failed decryption come back in the Result, so LoadString() can use its default;
// a cipher that cannot be set up still throws.
engine::Result<std::string> EncryptedPrefs::Enc::DecryptString(std::string_view text) {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) return engine::Result<std::string>::Fail(bytes.Error());
    auto plain = Cipher().Decrypt(bytes.Value());
    if (!plain) return engine::Result<std::string>::Fail(plain.Error());
    return engine::Result<std::string>::Ok(engine::ToText(plain.Value()));
}

EncryptedPrefs::StoreChoice::StoreChoice(std::shared_ptr<engine::PrefsStore> store)
    : chosen(std::move(store)), before(CurrentStore()) {
    if (!chosen) throw std::invalid_argument("a save store choice needs a store");
    CurrentStore() = chosen;
}

EncryptedPrefs::StoreChoice::StoreChoice(const std::filesystem::path& file) : StoreChoice(OpenReadable(file)) {}

EncryptedPrefs::StoreChoice::~StoreChoice() {
    if (CurrentStore() == chosen) CurrentStore() = std::move(before);
}

engine::PrefsStore& EncryptedPrefs::Store() {
    auto& store = CurrentStore();
    if (!store) store = OpenReadable(engine::PrefsStore::DefaultPath());
    return *store;
}

bool EncryptedPrefs::HoldsOnlyUnreadableEntries(const engine::PrefsStore& store) {
    const auto entries = store.Entries();
    if (entries.empty()) return false;
    // Every key the game writes is a plain ASCII name; a key encrypted with another password
    // can pass the padding check by chance, but not also come out as such a name.
    const auto isOurs = [](const std::string& stored) {
        const auto plain = Enc::DecryptString(stored);
        if (!plain || plain.Value().empty()) return false;
        for (const char c : plain.Value())
            if (c < ' ' || c > '~') return false;
        return true;
    };
    for (const auto& entry : entries)
        if (isOurs(entry.first)) return false;
    return true;
}

std::unique_ptr<engine::PrefsStore> EncryptedPrefs::OpenReadable(const std::filesystem::path& file) {
    auto store = engine::PrefsStore::Open(file);
    // A save this build cannot read at all (written with another password) is set aside with a
    // notice like a damaged file, never played over.
    if (HoldsOnlyUnreadableEntries(*store))
        store = engine::PrefsStore::SetAsideUnreadable(std::move(store), "none of its entries decrypts");
    return store;
}

engine::PrefsWriteBatch EncryptedPrefs::BeginBatch() { return engine::PrefsWriteBatch(Store()); }

bool EncryptedPrefs::SaveString(std::string_view key, std::string_view value) {
    engine::PrefsStore& store = Store();
    // A failed Set() returns before the flush, so true means that both steps reported success.
    if (!store.Set(StoredKey(key), Enc::EncryptString(value))) return false;
    return static_cast<bool>(store.Flush());
}

bool EncryptedPrefs::SaveInt(std::string_view key, std::int32_t value) { return SaveString(key, ToValueText(value)); }
bool EncryptedPrefs::SaveFloat(std::string_view key, float value) { return SaveString(key, ToValueText(value)); }
bool EncryptedPrefs::SaveBool(std::string_view key, bool value) { return SaveString(key, ToValueText(value)); }
bool EncryptedPrefs::SaveDateTime(std::string_view key, const engine::DateTime& value) {
    return SaveString(key, ToValueText(value));
}

std::string EncryptedPrefs::LoadString(std::string_view key, std::string_view defaultValue) {
    const std::string stored = Store().Get(StoredKey(key), {});
    if (stored.empty()) return std::string(defaultValue);
    // Only the game writes this store; an entry that no longer decrypts reads as missing.
    auto plain = Enc::DecryptString(stored);
    return plain ? std::move(plain).Value() : std::string(defaultValue);
}

std::int32_t EncryptedPrefs::LoadInt(std::string_view key, std::int32_t defaultValue) {
    // The default takes the same text form as a saved value, so a missing entry goes through the
    // same parse: 5 becomes "5" and then 5 again. The value_or covers text that decrypts but is
    // not an integer.
    return ParseCultureInfo::ParseInt(LoadString(key, ToValueText(defaultValue)), ParseCultureInfo::NUMBER)
        .value_or(defaultValue);
}

float EncryptedPrefs::LoadFloat(std::string_view key, float defaultValue) {
    return ParseCultureInfo::ParseFloat(LoadString(key, ToValueText(defaultValue)), FLOAT_VALUE_STYLE)
        .value_or(defaultValue);
}

bool EncryptedPrefs::LoadBool(std::string_view key, bool defaultValue) {
    return ParseCultureInfo::ParseBool(LoadString(key, ToValueText(defaultValue))).value_or(defaultValue);
}

engine::DateTime EncryptedPrefs::LoadDateTime(std::string_view key, const engine::DateTime& defaultValue) {
    // The default is returned in two further cases: the text is not a 64-bit integer, or
    // FromBinary() rejects the number.
    const auto packed = ParseCultureInfo::ParseInt64(LoadString(key, ToValueText(defaultValue)),
                                                     ParseCultureInfo::INTEGER);
    if (!packed) return defaultValue;
    return engine::DateTime::FromBinary(*packed).value_or(defaultValue);
}

bool EncryptedPrefs::DeleteKey(std::string_view key) {
    return static_cast<bool>(Store().Delete(StoredKey(key)));
}

bool EncryptedPrefs::DeleteAll() { return static_cast<bool>(Store().DeleteAll()); }

bool EncryptedPrefs::Flush() { return static_cast<bool>(Store().Flush()); }

std::string EncryptedPrefs::ToValueText(std::int32_t value) { return ParseCultureInfo::FormatInt(value); }
std::string EncryptedPrefs::ToValueText(float value) { return ParseCultureInfo::FormatFloat(value); }
std::string EncryptedPrefs::ToValueText(bool value) { return ParseCultureInfo::FormatBool(value); }
std::string EncryptedPrefs::ToValueText(const engine::DateTime& value) {
    // LoadDateTime() reverses this with FromBinary(), so the two must change together.
    return ParseCultureInfo::FormatInt(value.ToBinary());
}
