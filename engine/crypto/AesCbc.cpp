/*
 * Encrypts and decrypts byte buffers through OpenSSL's EVP interface. Create checks the key and IV
 * lengths once, so Run can pass both on without testing them again. Both Encrypt overloads and
 * Decrypt end in Run, which picks the cipher by key length and resets the calling thread's
 * context. Threads share the ciphers but not the contexts.
 */
#include "engine/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

struct CipherDeleter {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// The two ciphers, fetched from the provider once: an implicit fetch on every call costs more
// than encrypting a save-store entry (a backup restore encrypts thousands of them).
const EVP_CIPHER* FetchedCipher(bool aes256) {
    // Static initialisation runs once even when threads race here. A failed fetch leaves a null
    // pointer that is not fetched again; Run reports it.
    static const std::unique_ptr<EVP_CIPHER, CipherDeleter> cbc128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
    static const std::unique_ptr<EVP_CIPHER, CipherDeleter> cbc256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    return aes256 ? cbc256.get() : cbc128.get();
}

// One context per thread, re-initialised for every call, so no state carries from one call to
// the next and no allocation happens per call.
EVP_CIPHER_CTX* ThreadContext() {
    thread_local const std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    return ctx.get();
}

}  // namespace

Result<AesCbc> AesCbc::Create(Bytes key, Bytes iv) {
    if (key.size() != 16 && key.size() != 32)
        return Result<AesCbc>::Fail("AES key must be 16 or 32 bytes, got " + std::to_string(key.size()));
    if (iv.size() != BLOCK_SIZE)
        return Result<AesCbc>::Fail("AES initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
    return Result<AesCbc>::Ok(AesCbc(std::move(key), std::move(iv)));
}

Result<Bytes> AesCbc::Encrypt(std::string_view plain) const {
    return Run(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), true);
}

Result<Bytes> AesCbc::Encrypt(const Bytes& plain) const { return Run(plain.data(), plain.size(), true); }

Result<Bytes> AesCbc::Decrypt(const Bytes& cipher) const {
    // Padding turns even an empty plain text into one full block, so Encrypt never produces empty
    // cipher text.
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
        return Result<Bytes>::Fail("cipher text is not a whole number of AES blocks");
    return Run(cipher.data(), cipher.size(), false);
}

Result<Bytes> AesCbc::Run(const std::uint8_t* data, std::size_t size, bool encrypt) const {
    // OpenSSL counts in int, so the input plus one block of padding must fit in one.
    if (size > static_cast<std::size_t>(INT32_MAX) - BLOCK_SIZE) return Result<Bytes>::Fail("AES input too large");
    EVP_CIPHER_CTX* ctx = ThreadContext();
    const EVP_CIPHER* cipher = FetchedCipher(key.size() == 32);
    if (!ctx || !cipher) return Result<Bytes>::Fail("the AES cipher is not available");
    // Sets cipher, key, IV and direction anew, so a call that failed halfway does not affect the
    // next one.
    if (EVP_CipherInit_ex2(ctx, cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return Result<Bytes>::Fail("AES initialisation failed");
    // Padding adds at most one block. Encrypting 20 bytes reserves 36; the update writes 16, the
    // final step 16, and the result is cut to 32.
    Bytes out(size + BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, data, static_cast<int>(size)) != 1)
        return Result<Bytes>::Fail("AES failed");
    int tail = 0;
    // When decrypting, the last block is held back until this call, which checks and removes its
    // padding.
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &tail) != 1)
        return Result<Bytes>::Fail(encrypt ? "AES failed" : "AES padding is invalid (wrong key or damaged data)");
    out.resize(static_cast<std::size_t>(written + tail));
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace engine
