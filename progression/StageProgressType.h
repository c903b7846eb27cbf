#pragma once
// The four goals of every stage and difficulty, in the order stars, goal texts and quest rows
// are shown.

enum class StageProgressType {
    STAGE_CLEAR = 0,    // win the race
    GOAL_TIME = 1,      // win at or below the goal time
    PERFECT_SHIFT = 2,  // win with every judged up-shift PERFECT
    DEFEAT_ZOMBIE = 3,  // win without a zombie touching the car
};

inline constexpr StageProgressType ALL_STAGE_PROGRESS_TYPES[] = {
    StageProgressType::STAGE_CLEAR, StageProgressType::GOAL_TIME, StageProgressType::PERFECT_SHIFT,
    StageProgressType::DEFEAT_ZOMBIE};
