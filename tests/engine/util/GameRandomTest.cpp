// The game's chance: a seed replays the same draws (what makes fast play scripts repeat), and
// ranges stay inside their bounds, empty ones included.
#include "engine/util/GameRandom.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameRandom;

TEST(GameRandom, ASeedReplaysTheSameDrawsWithinTheirRanges) {
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 500; ++i) {
            const int whole = GameRandom::Range(3, 7);
            const float part = GameRandom::Range(-1.0f, 1.0f);
            EXPECT_GE(whole, 3);
            EXPECT_LT(whole, 7);
            EXPECT_GE(part, -1.0f);
            EXPECT_LT(part, 1.0f);
            out.push_back(static_cast<float>(whole) + part);
        }
        return out;
    };
    GameRandom::Seed(GameRandom::FAST_RUN_SEED);
    const std::vector<float> first = draws();
    GameRandom::Seed(GameRandom::FAST_RUN_SEED);
    EXPECT_EQ(draws(), first);
    GameRandom::Seed(GameRandom::FAST_RUN_SEED + 1);
    EXPECT_NE(draws(), first);

    EXPECT_EQ(GameRandom::Range(5, 5), 5);
    EXPECT_EQ(GameRandom::Range(5, 2), 5);
    EXPECT_EQ(GameRandom::Range(2.5f, 2.5f), 2.5f);
}
