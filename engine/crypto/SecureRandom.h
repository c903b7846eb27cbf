#pragma once
// Numbers from the operating system's cryptographically secure generator, for values a player
// must not be able to guess (the cloud backup's restore ID and password). Never seeded, never
// reproducible; tests check ranges and spread, not values.

#include "engine/crypto/Bytes.h"
#include "engine/util/Result.h"

#include <cstdint>

namespace engine {

class SecureRandom {
public:
    // Uniform in [minInclusive, maxExclusive); fails when the range is empty.
    static Result<std::int64_t> Range(std::int64_t minInclusive, std::int64_t maxExclusive);
    static Result<Bytes> Fill(std::size_t count);
};

}  // namespace engine
