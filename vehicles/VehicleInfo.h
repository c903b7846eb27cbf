#pragma once
// One vehicle of a catalogue: the row's fixed data (identity, weight class, price, engine and
// turbo settings, gears, the five upgradable parameters) and the player's state for it
// (bought or not, the parameter levels), plus the engine RPMs the race reports and the shift
// zones built from them. Owned by its VehicleInfoListManager; copies are deep (Clone).

#include <string>
#include <string_view>
#include <vector>

#include "vehicles/Difficulty.h"
#include "core/CatalogueTable.h"
#include "vehicles/MultiLanguageString.h"
#include "vehicles/ShiftChangeRPMManager.h"
#include "vehicles/VehicleParameter.h"
#include "vehicles/WeightClass.h"

class VehicleInfo {
public:
    // Reads one catalogue row; a row with faults throws CatalogueError listing each of them
    // (file, line, column name), numbers out of their sane range included.
    explicit VehicleInfo(const CatalogueRow& row);
    // The catalogue's column names, as fault messages and editors call them.
    static const CatalogueColumnNames& ColumnNames();

    // --- catalogue settings ---
    std::string ID;
    ::WeightClass WeightClass = ::WeightClass::LIGHT;
    bool IsForSale = false;
    int Price = 0;             // gold
    int BaseLevelUpPrice = 0;  // gold, times the current level for one level-up
    float EngineLimitRPM = 0;  // RPM, the engine's rev limit
    float EngineMeterMaxRPM;   // RPM, full scale of the meter (the same for every vehicle)
    bool IsUseTurbo = false;
    float TurboGainMultiplier = 0;  // power gain of the turbo, multiplier
    float TurboLagSec = 0;          // s, turbo spool-up time
    int TotalGearCount = 0;         // forward gears, 1..8
    float FinalGearRaito = 0;       // final drive ratio

    VehicleParameter ParameterEngine;                  // maximum engine power
    std::vector<VehicleParameter> ParameterGearRaito;  // ratio of gear 1..n, index 0 = first gear
    VehicleParameter ParameterTire;                    // forward friction force coefficient
    VehicleParameter ParameterAttackPower;             // damage of one bullet
    VehicleParameter ParameterAttackSpeed;             // firing speed, gives the interval

    // --- ownership ---
    bool IsPurchased() const;
    void PurchaseVehicle() { isPurchasedVehicle = true; }
    bool IsPurchasedVehicle() const { return isPurchasedVehicle; }  // bought with gold
    void SetPurchasedVehicle(bool purchased) { isPurchasedVehicle = purchased; }

    const MultiLanguageString& MultiLanguageVehicleName() const { return multiLanguageVehicleName; }
    const std::string& BulletTemplateName() const { return bulletTemplateName; }
    // The name in the language the text table was loaded in.
    const std::string& VehicleName() const { return multiLanguageVehicleName.Get(TextManager::InitialzedLanguage()); }
    // The weight class caption; empty for a value outside the three.
    std::string WeightClassName() const;
    // Text key of the weight class caption; empty for a value outside the three.
    std::string_view WeightClassNameKey() const;

    // The parameter of that type; for TRANSMISSION the gear entry at index.
    VehicleParameter& GetVehicleParameter(VehicleParameterType type, int index = 0);
    const VehicleParameter& GetVehicleParameter(VehicleParameterType type, int index = 0) const;
    // Every parameter in save order: the gears, then engine, tire, attack power, attack speed.
    std::vector<VehicleParameter*> ParametersInSaveOrder();

    float GetZombieCollisionBrakeTimeSec() const;  // s
    // Opponents: every parameter, all gears included, to the difficulty's level.
    void AdjustParameterLevel(Difficulty difficulty);

    std::string GetPathThumbnailImage() const;
    std::string GetPathVehicleTemplate() const;
    std::string GetPathBulletTemplate() const;

    // --- engine RPMs and shift zones ---
    void UpdateEngineRPMInfo(float maxRPM, float peakPowerRPM, float peakTorqueRPM);
    // Judges an up-shift by the RPM at the gearbox input when it began, against the zones the
    // manager holds now.
    ShiftChangeTiming GetShiftChangeTiming(float shiftFromRPM) const;
    // Rebuilds the zones for gearPos and gives the range of one timing (GOOD spans both GOOD
    // zones and PERFECT). Outputs stay unchanged for a value outside the six.
    void GetShiftZoneRange(int gearPos, ShiftChangeTiming timing, float& min, float& max);
    float EngineMaxRPM() const { return engineMaxRPM; }
    float EnginePeakPowerRPM() const { return enginePeakPowerRPM; }
    float EnginePeakTorqueRPM() const { return enginePeakTorqueRPM; }
    const ShiftChangeRPMManager& ShiftZones() const { return shiftChangeRPMManager; }

    // The ownership flag (as IsPurchased), the gear levels in gear order, then the engine,
    // tire, attack power and attack speed levels. Save is one commit of the save store;
    // false when it could not be written.
    static constexpr std::string_view PREFS_KEY_VEHICLE_IS_PURCHASED = "PREFS_KEY_VEHICLE_IS_PURCHASED";
    static constexpr std::string_view PREFS_KEY_VEHICLE_PARAMETER_LV = "PREFS_KEY_VEHICLE_PARAMETER_LV";
    std::string PurchasedPrefsKey() const;
    bool SaveVehicleInfo();
    void LoadVehicleInfo();

    // The bought flag (the vehicle's own, not the derived ownership), then every level in save
    // order. Restore needs the flag; a missing level keeps the vehicle's current one.
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    VehicleInfo Clone() const { return *this; }

private:
    MultiLanguageString multiLanguageVehicleName;
    std::string bulletTemplateName;
    float enginePeakPowerRPM = 0;   // RPM, as the vehicle physics reports it
    float enginePeakTorqueRPM = 0;  // RPM
    float engineMaxRPM = 0;         // RPM
    bool isPurchasedVehicle = false;
    ShiftChangeRPMManager shiftChangeRPMManager;
};
