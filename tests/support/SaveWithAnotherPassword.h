#pragma once
// Writes a save file as a build of the game with another save password would: a sound store
// whose keys and values are encrypted with a key this build does not have. The game must
// not play over such a save.

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace testing_support {

inline void WriteSaveWithAnotherPassword(const std::filesystem::path& file, const std::map<std::string, std::string>& plain) {
    auto stream = engine::Pbkdf2::HmacSha1("another build's password", engine::ToBytes("another salt"), 1000, 48);
    if (!stream) throw std::runtime_error(stream.Error());
    const engine::Bytes& bytes = stream.Value();
    auto cipher = engine::AesCbc::Create(engine::Bytes(bytes.begin(), bytes.begin() + 32), engine::Bytes(bytes.begin() + 32, bytes.end()));
    if (!cipher) throw std::runtime_error(cipher.Error());
    const auto encrypt = [&](const std::string& text) { return engine::Base64::Encode(cipher.Value().Encrypt(text).Value()); };
    auto store = engine::PrefsStore::Open(file);
    for (const auto& [key, value] : plain)
        if (!store->Set(encrypt(key), encrypt(value))) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace testing_support
