#pragma once
// One upgradable parameter of a vehicle (engine power, tire grip, one gear's ratio, bullet
// damage, firing speed): the catalogue's values at level 1 and level 10 and the current
// level, 1..10. Owned by its VehicleInfo; the level is the only part that is saved.

#include <string>
#include <string_view>

#include "core/BackupTable.h"
#include "vehicles/VehicleParameterType.h"

class VehicleParameter {
public:
    VehicleParameter(std::string vehicleID, ::VehicleParameterType type, float minValue, float maxValue);

    std::string VehicleID;                      // owning vehicle, part of the save key
    ::VehicleParameterType VehicleParameterType;
    float MinValue = 0;                         // value at level 1 (unit of the parameter)
    float MaxValue = 0;                         // value at level 10
    int Level = 1;                              // 1..10

    // The value at the current level, linear between level 1 and level 10 in single precision.
    float Value() const;
    // Seconds between two shots; only an ATTACK_SPEED parameter has one (std::logic_error
    // "This object has not Attack Interval" otherwise).
    float AttackIntervalSec() const;
    // Gold for going from the current level to the next.
    int GetNextPowerUpCost(int baseLevelUpPrice) const { return baseLevelUpPrice * Level; }
    // One level up, never past level 10.
    void LevelUP();

    // The text key of the parameter's caption in the garage.
    std::string_view TitleKey() const;
    std::string Title() const;

    // Garage bar: the bar's length for this vehicle's best value, the scale and the value
    // shown against it, and the whole number printed beside it.
    float ProgressBarWidth() const;
    float ProgressBarMaxValue() const;
    float ProgressBarCurrentValue() const;
    long long ProgressBarDisplayValue() const;
    std::string ProgressBarDisplayString() const;  // with group separators

    // Save-store key of the level; gearIndex is the gear for TRANSMISSION, -1 for the others.
    std::string PrefsKey(int gearIndex) const;

    // The level as one backup entry, under the same key; gearIndex as for PrefsKey.
    void AppendBackupData(std::string& text, int gearIndex) const;
    // A level outside 1..10 is refused (the whole restore then fails).
    bool RestoreFromBackupData(const BackupTable& table, int gearIndex);
};
