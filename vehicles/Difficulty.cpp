/*
 * Turns a Difficulty into its name and a stored number back into its member; both throw
 * std::invalid_argument for a value outside the four.
 */
#include "vehicles/Difficulty.h"

#include <stdexcept>

std::string_view DifficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::EASY: return "EASY";
        case Difficulty::NORMAL: return "NORMAL";
        case Difficulty::HARD: return "HARD";
        case Difficulty::EXPERT: return "EXPERT";
    }
    throw std::invalid_argument("Invalid Difficulty");
}

Difficulty DifficultyFromNumber(int number) {
    // The cast alone would accept any int, so the range is tested first.
    if (number < 0 || number > 3) throw std::invalid_argument("Invalid Difficulty");
    return static_cast<Difficulty>(number);
}
