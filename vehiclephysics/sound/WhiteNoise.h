#pragma once
// The noise the vehicle sounds mix in (exhaust rasp, turbo hiss): a xorshift generator, cheap
// enough for the audio thread and the same sequence for the same seed, so offline renders
// of a sound can be compared.

#include <cstdint>

namespace vp {

// The next sample in [-1, 1) from the generator state (any non-zero seed).
inline float NextWhiteNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace vp
