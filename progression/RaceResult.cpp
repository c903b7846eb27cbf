/*
 * Answers which of the four goals a race met, and derives the star count and star pictures from
 * that.
 */
#include "progression/RaceResult.h"

#include <stdexcept>

#include "core/CO.h"

bool RaceResult::IsDone(StageProgressType type) const {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: return IsDoneStageClear;
        case StageProgressType::GOAL_TIME: return IsDoneGoalTime();
        case StageProgressType::PERFECT_SHIFT: return IsDonePerfectShift;
        case StageProgressType::DEFEAT_ZOMBIE: return IsDoneDefeatZombie;
    }
    throw std::invalid_argument("Invalid stage progress type");
}

// Ranges from 0 to 4. Ask only once GoalTime is filled: at its initial 0, a target of 60 s already
// counts as met.
int RaceResult::GetStarCount() const {
    return static_cast<int>(IsDoneStageClear) + static_cast<int>(IsDoneGoalTime()) +
           static_cast<int>(IsDonePerfectShift) + static_cast<int>(IsDoneDefeatZombie);
}

std::string_view RaceResult::GetPathStarImage(StageProgressType type) const {
    return IsDone(type) ? CO::FILE_PATH_STAR_ON : CO::FILE_PATH_STAR_OFF;
}
