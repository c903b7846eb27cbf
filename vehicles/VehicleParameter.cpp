/*
 * Derives everything shown or used for one upgradable parameter from its level and the catalogue
 * values for levels 1 and 10. Value interpolates between the two; the firing interval and most bar
 * figures build on it or on the maximum. Gears are the exception: their bar shows the level
 * itself, since the value is a ratio. Save and backup entries carry only the level, under a key
 * made of vehicle, type and gear.
 */
#include "vehicles/VehicleParameter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/CO.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"

VehicleParameter::VehicleParameter(std::string vehicleID, ::VehicleParameterType type, float minValue,
                                   float maxValue)
    : VehicleID(std::move(vehicleID)), VehicleParameterType(type), MinValue(minValue), MaxValue(maxValue) {}

float VehicleParameter::Value() const {
    // A level outside 1..10 never reaches here from a save or a backup; held in range anyway,
    // so no parameter can ever extrapolate past its catalogue values.
    const int level = std::clamp(Level, CO::VEHICLE_LEVEL_MIN, CO::VEHICLE_LEVEL_MAX);
    // Both ends return the catalogue value itself, because adding up nine rounded steps could miss
    // the maximum by a float's last digit.
    if (level == CO::VEHICLE_LEVEL_MAX) return MaxValue;
    if (level == CO::VEHICLE_LEVEL_MIN) return MinValue;
    // Kept in this order so every level lands on the same float the tuning sheets show.
    const float step = (MaxValue - MinValue) / 9.0f;
    // Ten levels make nine steps, and level 1 is zero steps up: with 100 to 190 the step is 10, so
    // level 4 gives 100 + 10 * 3 = 130.
    return MinValue + step * static_cast<float>(level - 1);
}

// A higher value means a shorter interval: 4200 gives (5000 - 4200) / 1000 = 0.8 s.
float VehicleParameter::AttackIntervalSec() const {
    if (VehicleParameterType != ::VehicleParameterType::ATTACK_SPEED) {
        throw std::logic_error("This object has not Attack Interval");
    }
    return (5000.0f - Value()) / 1000.0f;
}

// At the maximum the level stays put, so a further call changes nothing.
void VehicleParameter::LevelUP() { Level = std::min(Level + 1, CO::VEHICLE_LEVEL_MAX); }

std::string_view VehicleParameter::TitleKey() const {
    switch (VehicleParameterType) {
        case ::VehicleParameterType::ENGINE: return "CAPTION_PARAMETER_NAME_ENGINE";
        case ::VehicleParameterType::TIRE: return "CAPTION_PARAMETER_NAME_TIRE";
        case ::VehicleParameterType::TRANSMISSION: return "CAPTION_PARAMETER_NAME_TRANSMISSION";
        case ::VehicleParameterType::ATTACK_POWER: return "CAPTION_PARAMETER_NAME_ATTACK_POWER";
        case ::VehicleParameterType::ATTACK_SPEED: return "CAPTION_PARAMETER_NAME_ATTACK_SPEED";
    }
    throw std::invalid_argument("Invalid Vehicle Parameter Type");
}

// The width comes from MaxValue, not the current value, so it stays the same through upgrades. A
// maximum at half the CO reference gives a bar half the full width.
float VehicleParameter::ProgressBarWidth() const {
    const float width = CO::VEHICLE_PARAMETER_PROGRESS_AREA_MAX_WIDTH;
    switch (VehicleParameterType) {
        case ::VehicleParameterType::ENGINE: return MaxValue / CO::VEHICLE_PARAMETER_ENGINE_VALUE_MAX * width;
        case ::VehicleParameterType::TIRE: return MaxValue * (1.0f / CO::VEHICLE_PARAMETER_TIRE_VALUE_MAX) * width;
        case ::VehicleParameterType::TRANSMISSION: return width;
        case ::VehicleParameterType::ATTACK_POWER:
            return MaxValue / CO::VEHICLE_PARAMETER_ATTACK_POWER_VALUE_MAX * width;
        case ::VehicleParameterType::ATTACK_SPEED:
            return MaxValue / CO::VEHICLE_PARAMETER_ATTACK_SPEED_VALUE_MAX * width;
    }
    throw std::invalid_argument("Invalid Vehicle Parameter Type");
}

// Must use the same unit as ProgressBarCurrentValue, as the two together give the fill: levels for
// gears, the parameter's own value for the rest.
float VehicleParameter::ProgressBarMaxValue() const {
    if (VehicleParameterType == ::VehicleParameterType::TRANSMISSION) {
        return CO::VEHICLE_PARAMETER_TRANSMISSION_VALUE_MAX;
    }
    return MaxValue;
}

float VehicleParameter::ProgressBarCurrentValue() const {
    if (VehicleParameterType == ::VehicleParameterType::TRANSMISSION) return static_cast<float>(Level);
    return Value();
}

long long VehicleParameter::ProgressBarDisplayValue() const {
    switch (VehicleParameterType) {
        // Shown in thousandths, as whole numbers would hide most upgrades: a coefficient of 1.25
        // appears as 1250.
        case ::VehicleParameterType::TIRE: return static_cast<long long>(std::floor(Value() * 1000.0f));
        case ::VehicleParameterType::TRANSMISSION: return Level;
        case ::VehicleParameterType::ENGINE:
        case ::VehicleParameterType::ATTACK_POWER:
        case ::VehicleParameterType::ATTACK_SPEED: return static_cast<long long>(std::floor(Value()));
    }
    throw std::invalid_argument("Invalid Vehicle Parameter Type");
}

// For ID "abc" the first gear's key is "PREFS_KEY_VEHICLE_PARAMETER_LV_abc_", the type name and
// "_0"; a negative index adds no suffix. Stored levels are found by this exact text, so its form
// must not change.
std::string VehicleParameter::PrefsKey(int gearIndex) const {
    std::string key = "PREFS_KEY_VEHICLE_PARAMETER_LV_" + VehicleID + "_";
    key.append(VehicleParameterTypeName(VehicleParameterType));
    if (gearIndex >= 0) key += "_" + std::to_string(gearIndex);
    return key;
}

void VehicleParameter::AppendBackupData(std::string& text, int gearIndex) const {
    backup_table::Append(text, PrefsKey(gearIndex), Level);
}

// The accepted range is that of the levels, so a backup cannot set one outside it.
bool VehicleParameter::RestoreFromBackupData(const BackupTable& table, int gearIndex) {
    return backup_table::TakeIntInRange(table, PrefsKey(gearIndex), Level, CO::VEHICLE_LEVEL_MIN,
                                        CO::VEHICLE_LEVEL_MAX);
}

std::string VehicleParameter::Title() const { return TextManager::Get(TitleKey()); }

std::string VehicleParameter::ProgressBarDisplayString() const {
    // The catalogue bounds keep the number at 100,000 or below, so narrowing it to int loses
    // nothing.
    return MarroUtil::WithCommma(static_cast<int>(ProgressBarDisplayValue()));
}
