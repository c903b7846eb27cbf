#pragma once
// The gold a race pays, won or lost, and what the rewarded video adds to it. The result dialog
// pays it; the balance table counts it for every race it plays. Stateless.

#include "vehicles/Difficulty.h"

class RaceResult;
class StageInfo;

class RaceReward {
public:
    static constexpr int GOLD_INC_RATIO_WITH_AD = 2;  // the video adds twice the reward
    static constexpr double LOSE_REWARD_RATIO = 0.5;  // of the NORMAL clear reward

    // Lost: half the stage's NORMAL clear reward, rounded down, whatever was raced; won: the
    // difficulty's clear reward times the stars (1 to 4).
    static int TotalGold(const RaceResult& result, const StageInfo& stage, Difficulty difficulty);
    // What watching the video adds: twice the race's reward.
    static int AddGold(int totalReward) { return totalReward * GOLD_INC_RATIO_WITH_AD; }
};
