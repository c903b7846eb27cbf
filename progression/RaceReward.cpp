/*
 * Works out a race's gold: with a NORMAL reward of 125, a loss pays 62 and a three-star NORMAL win
 * pays 375.
 */
#include "progression/RaceReward.h"

#include "progression/RaceResult.h"
#include "progression/StageInfo.h"

#include <cmath>

int RaceReward::TotalGold(const RaceResult& result, const StageInfo& stage, Difficulty difficulty) {
    if (!result.IsDoneStageClear)
        return static_cast<int>(std::floor(stage.GetStageClearReward(Difficulty::NORMAL) * LOSE_REWARD_RATIO));
    return stage.GetStageClearReward(difficulty) * result.GetStarCount();
}
