/*
 * Maps each parameter type to a string literal, so the returned view stays valid for the whole
 * run.
 */
#include "vehicles/VehicleParameterType.h"

#include <stdexcept>

std::string_view VehicleParameterTypeName(VehicleParameterType type) {
    switch (type) {
        case VehicleParameterType::ENGINE: return "ENGINE";
        case VehicleParameterType::TIRE: return "TIRE";
        case VehicleParameterType::TRANSMISSION: return "TRANSMISSION";
        case VehicleParameterType::ATTACK_POWER: return "ATTACK_POWER";
        case VehicleParameterType::ATTACK_SPEED: return "ATTACK_SPEED";
    }
    // Reached only when a number outside 0..4 was cast to the enum.
    throw std::invalid_argument("Invalid VehicleParameterType");
}
