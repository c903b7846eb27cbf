/*
 * Both ranges draw from one generator made on first use, so a draw shifts the later results of
 * either; an empty range draws nothing.
 */
#include "engine/util/GameRandom.h"

namespace engine {

std::mt19937& GameRandom::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void GameRandom::Seed(std::uint32_t seed) { Engine().seed(seed); }

int GameRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float GameRandom::Range(float min, float max) {
    // Negated so that a NaN bound also returns min.
    if (!(max > min)) return min;
    const float value = std::uniform_real_distribution<float>(min, max)(Engine());
    return value < max ? value : min;  // the distribution may round up to max
}

}  // namespace engine
