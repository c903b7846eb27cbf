/*
 * Derives key bytes by checking the arguments and handing them to OpenSSL's PBKDF2 with SHA-1;
 * failures come back as a Result.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

namespace engine {

Result<Bytes> Pbkdf2::HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
    if (iterations < 1) return Result<Bytes>::Fail("PBKDF2 needs at least one iteration");
    // OpenSSL takes these lengths as int, so larger ones are refused before the casts could cut
    // them short.
    if (length == 0 || length > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX)
        return Result<Bytes>::Fail("PBKDF2 length out of range");
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        return Result<Bytes>::Fail("PBKDF2 derivation failed");
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace engine
