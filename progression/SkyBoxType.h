#pragma once
// The three skies a stage can be raced under; RAIN also makes the road wet.

#include <optional>
#include <string_view>

enum class SkyBoxType {
    SUNSET = 0,
    NIGHT = 1,
    RAIN = 2,
};

// The member named by text, letter case ignored; nothing for any other word.
std::optional<SkyBoxType> ParseSkyBoxType(std::string_view name);
