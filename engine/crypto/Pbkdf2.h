#pragma once
// PBKDF2 (RFC 2898) over HMAC-SHA1: stretches a password and salt into key material. The save
// store derives its AES-256 key and IV from it once per process.

#include "engine/crypto/Bytes.h"
#include "engine/util/Result.h"

#include <string_view>

namespace engine {

class Pbkdf2 {
public:
    // length bytes of one derivation stream; iterations >= 1.
    static Result<Bytes> HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length);
};

}  // namespace engine
