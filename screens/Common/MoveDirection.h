#pragma once
// Which way a carousel moves: the stage carousel of the menu and the garage's vehicle
// carousel use NEXT and PREVIOUS. The numbers are fixed.
#include <stdexcept>

enum class MoveDirection {
    NEXT = 0,
    PREVIOUS = 1,
    UP = 2,
    DOWN = 3,
};

// The error a carousel raises for a direction it does not move in.
inline std::invalid_argument InvalidMoveDirection() { return std::invalid_argument("Invalid move direction"); }
