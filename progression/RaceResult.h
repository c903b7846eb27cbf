#pragma once
// The outcome of one race: the player's time and which goals it reached. The race scene
// builds it at set-up with the stage's goal time and fills it at the finish line; the stage
// progress merges it and the result dialog shows it and pays from it. The tutorial fills none.
// Its time slip (TimeSlip) holds the race's figures beyond the time, for the dialog to print.

#include <string_view>

#include "progression/StageProgressType.h"
#include "progression/TimeSlip.h"

class RaceResult {
public:
    explicit RaceResult(float targetGoalTime) : TargetGoalTime(targetGoalTime) {}

    float GoalTime = 0;                // s, the player's race time
    bool IsDoneStageClear = false;     // crossed the line first
    bool IsDonePerfectShift = false;   // every judged up-shift was PERFECT
    bool IsDoneDefeatZombie = false;   // no zombie touched the car
    bool IsGoalTimeNewRecord = false;  // strictly below the best time stored before the race
    float TargetGoalTime;              // s, goal time of the stage and difficulty
    TimeSlip Slip;                     // splits, speeds, shifts, zombies and the rival's time

    // A tie meets the goal time.
    bool IsDoneGoalTime() const { return TargetGoalTime >= GoalTime; }
    bool IsDone(StageProgressType type) const;  // "Invalid stage progress type" for others
    int GetStarCount() const;
    std::string_view GetPathStarImage(StageProgressType type) const;
};
