#pragma once
// The four difficulties of every stage. The numbers are stored in the save store and in
// backups; the member names are part of the progress records' save keys.

#include <string_view>

enum class Difficulty {
    EASY = 0,
    NORMAL = 1,
    HARD = 2,
    EXPERT = 3,
};

inline constexpr Difficulty ALL_DIFFICULTIES[] = {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD,
                                                  Difficulty::EXPERT};

// "EASY" … "EXPERT"; std::invalid_argument "Invalid Difficulty" for any other value.
std::string_view DifficultyName(Difficulty difficulty);
// The member of a stored number, or std::invalid_argument "Invalid Difficulty".
Difficulty DifficultyFromNumber(int number);
