#pragma once
// The five upgradable parameters of a vehicle. The member names are part of the save keys
// ("..._ENGINE", "..._TRANSMISSION_0"), so they never change.

#include <string_view>

enum class VehicleParameterType {
    ENGINE = 0,
    TIRE = 1,
    TRANSMISSION = 2,
    ATTACK_POWER = 3,
    ATTACK_SPEED = 4,
};

// The member's name as written in save keys; throws std::invalid_argument
// "Invalid VehicleParameterType" for a value outside the five.
std::string_view VehicleParameterTypeName(VehicleParameterType type);
