#pragma once
// The game's one source of chance for play: a camera shake's offsets, where zombies stand,
// which line a rival says. Seeded from the device at start, and with a fixed seed in a
// headless --fast run, so a play script gives the same result every time. Never for secrets
// (restore passwords, keys): those come from engine::SecureRandom. Process-wide, game thread
// only.

#include <cstdint>
#include <random>

namespace engine {

class GameRandom {
public:
    GameRandom() = delete;

    static constexpr std::uint32_t FAST_RUN_SEED = 20240101;

    // The generator itself, for the standard distributions.
    static std::mt19937& Engine();
    // Starts the sequence again from this seed (a fast run, a test).
    static void Seed(std::uint32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [min, max); min when the range is empty.
    static float Range(float min, float max);
};

}  // namespace engine
