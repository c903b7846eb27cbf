#pragma once
// How heavy a vehicle is. It decides how long a zombie hit brakes the vehicle and which
// caption the garage shows; the numbers are the ones the catalogue's neighbours store.

#include <optional>
#include <string_view>

enum class WeightClass {
    LIGHT = 0,
    MIDDLE = 1,
    HEAVY = 2,
};

// The member named by text, letter case ignored ("light", "Heavy"); nothing for any other word.
std::optional<WeightClass> ParseWeightClass(std::string_view name);
