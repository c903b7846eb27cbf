#pragma once
// AES in CBC mode with PKCS #7 padding under one key and initialisation vector: the cipher of
// the save store (256-bit key) and of the catalogues and web payloads (128-bit key). The key
// length picks the variant. A value of this class is cheap to copy; each call works in a
// per-thread OpenSSL context that it re-initialises, so nothing carries from one call to the next.

#include "engine/crypto/Bytes.h"
#include "engine/util/Result.h"

#include <string_view>

namespace engine {

class AesCbc {
public:
    static constexpr std::size_t BLOCK_SIZE = 16;  // bytes

    // key: 16 bytes (AES-128) or 32 bytes (AES-256); iv: 16 bytes.
    static Result<AesCbc> Create(Bytes key, Bytes iv);

    // Always whole blocks out: an empty input gives one block of padding.
    Result<Bytes> Encrypt(std::string_view plain) const;
    Result<Bytes> Encrypt(const Bytes& plain) const;
    // Fails on a length that is not a whole number of blocks or on bad padding.
    Result<Bytes> Decrypt(const Bytes& cipher) const;

    std::size_t KeyBits() const { return key.size() * 8; }

private:
    AesCbc(Bytes k, Bytes v) : key(std::move(k)), iv(std::move(v)) {}
    Result<Bytes> Run(const std::uint8_t* data, std::size_t size, bool encrypt) const;

    Bytes key;  // 16 or 32 bytes
    Bytes iv;   // 16 bytes
};

}  // namespace engine
