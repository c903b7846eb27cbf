#pragma once
// The physics columns of one vehicle catalogue row (the plain TSV source the content is
// edited in), with a level's value of each parameter. A designer's tool: it reads only what
// the proving ground needs and names the file and line of anything it cannot read.

#include <optional>
#include <string>
#include <vector>

struct CatalogueRange {
    float Min = 0.0f;   // value at level 1
    float Max = 0.0f;   // value at level 10
    // The game's level interpolation: Min + (Max - Min) / 9 × (level - 1).
    float At(int level) const;
};

struct CatalogueRow {
    std::string Id;
    std::string WeightClass;
    float EngineLimitRPM = 0.0f;
    bool UseTurbo = false;
    float TurboGainMultiplier = 1.0f;
    float TurboLagSec = 0.0f;
    float FinalGearRatio = 1.0f;
    std::vector<CatalogueRange> Gears;
    CatalogueRange EnginePowerKw;
    CatalogueRange Tire;

    // The row with that ID from a catalogue TSV; nothing when the file has no such row.
    // Throws std::runtime_error with file and line for a row it cannot parse.
    static std::optional<CatalogueRow> Load(const std::string& file, const std::string& id);
};
