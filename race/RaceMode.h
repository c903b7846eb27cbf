#pragma once
// The race scene's states, in the order a race goes through them; the tutorial waits in
// TUTORIAL_THROTTLE between the fly-in and the count-down.

#include <string_view>

enum class RaceMode {
    RACE_PREPARE = 0,
    COUNT_DOWN = 1,
    RACING = 2,
    RACE_FINISH = 3,
    RACE_RESULT = 4,
    TUTORIAL_THROTTLE = 5,
};

constexpr std::string_view RaceModeName(RaceMode mode) {
    switch (mode) {
    case RaceMode::RACE_PREPARE: return "RACE_PREPARE";
    case RaceMode::COUNT_DOWN: return "COUNT_DOWN";
    case RaceMode::RACING: return "RACING";
    case RaceMode::RACE_FINISH: return "RACE_FINISH";
    case RaceMode::RACE_RESULT: return "RACE_RESULT";
    case RaceMode::TUTORIAL_THROTTLE: return "TUTORIAL_THROTTLE";
    }
    return "?";
}
