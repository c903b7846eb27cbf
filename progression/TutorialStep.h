#pragma once
// The prompts of the guided first race, in the order they are reached.

enum class TutorialStep {
    THROTTLE = 0,
    SHIFT_UP = 1,
    ATTACK = 2,
    FINISH = 3,
};
