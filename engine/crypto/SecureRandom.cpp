/*
 * Draws random integers and bytes from OpenSSL's generator and returns its failures as a failed
 * Result.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace engine {

Result<std::int64_t> SecureRandom::Range(std::int64_t minInclusive, std::int64_t maxExclusive) {
    if (maxExclusive <= minInclusive) return Result<std::int64_t>::Fail("empty random range");
    // Unsigned arithmetic keeps this defined for ranges wider than int64_t can hold; from -5 to 5
    // gives 10.
    const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
    // Rejection sampling: draws at or above the largest multiple of span would bias low values.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // At most span of the 2^64 possible draws are refused, so repeats are rare for small ranges.
    // With minimum -5 and span 10, a draw of 23 gives -2.
    for (;;) {
        std::uint64_t draw = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&draw), sizeof draw) != 1)
            return Result<std::int64_t>::Fail("the secure random generator failed");
        if (draw < limit)
            return Result<std::int64_t>::Ok(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(minInclusive) + draw % span));
    }
}

Result<Bytes> SecureRandom::Fill(std::size_t count) {
    Bytes out(count);
    if (count > INT_MAX) return Result<Bytes>::Fail("random request too large");
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        return Result<Bytes>::Fail("the secure random generator failed");
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace engine
