/*
 * Builds a vehicle from one catalogue row and keeps what changes about it afterwards: its purchase
 * flag, its parameter levels and the shift zones of one gear. The constructor checks the cells and
 * refuses a faulty row as a whole. Levels then come from the prefs, a backup table or a
 * difficulty, and go back out through the prefs or the backup text, with the same gear indices
 * used on each path. Shift zones need UpdateEngineRPMInfo first, then GetShiftZoneRange for the
 * wanted gear, before GetShiftChangeTiming can judge against that gear.
 */
#include "vehicles/VehicleInfo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/BackupTable.h"
#include "core/EncryptedPrefs.h"
#include "core/CO.h"

namespace {

// Sane bounds of the catalogue's numbers: wide enough for any car the game could want, narrow
// enough that no value can overflow what is computed from it (prices times levels, the
// garage bars, the firing interval).
constexpr int PRICE_MAX = 10'000'000;               // gold
constexpr int LEVEL_UP_PRICE_MAX = 1'000'000;       // gold per level
constexpr float ENGINE_LIMIT_RPM_MIN = 1000.0f, ENGINE_LIMIT_RPM_MAX = 20000.0f;
constexpr float TURBO_GAIN_MIN = 1.0f, TURBO_GAIN_MAX = 5.0f;
constexpr float TURBO_LAG_MAX = 10.0f;              // s
// The lower bound stays above zero, so a ratio read from the catalogue can be divided by.
constexpr float RATIO_MIN = 0.1f, RATIO_MAX = 20.0f;  // final drive and every gear
struct ParameterBounds {
    float min, max;
};
constexpr ParameterBounds ENGINE_POWER{1.0f, 5000.0f};      // kW
constexpr ParameterBounds TIRE_FRICTION{0.1f, 10.0f};       // coefficient
constexpr ParameterBounds BULLET_DAMAGE{0.0f, 100000.0f};   // hit points per bullet
constexpr ParameterBounds FIRING_SPEED{0.0f, 4990.0f};      // interval (5000 - value) / 1000 s, >= 0.01 s

// Splits a cell such as "120,300" into its two ends and holds each of them against the same
// bounds. The column goes along with each part because a part alone does not tell which cell it
// came from.
VehicleParameter ReadParameter(const CatalogueRow& row, std::size_t column, const std::string& id,
                               VehicleParameterType type, ParameterBounds bounds) {
    const std::vector<std::string> parts = row.Parts(column, ',', 2, "a parameter cell (min,max)");
    return VehicleParameter(
        id, type, row.FloatOf(parts[CO::CSV_INDEX_VEHICLE_PARAMETER_VALUE_MIN], column, bounds.min, bounds.max),
        row.FloatOf(parts[CO::CSV_INDEX_VEHICLE_PARAMETER_VALUE_MAX], column, bounds.min, bounds.max));
}

}  // namespace

const CatalogueColumnNames& VehicleInfo::ColumnNames() {
    // Built on the first call and shared from then on, so the returned reference stays valid until
    // the program ends.
    static const CatalogueColumnNames NAMES = {
        "id",          "names",        "weight class", "for sale",      "price",       "level-up price",
        "limit rpm",   "turbo",        "turbo gain",   "turbo lag",     "gear count",  "final drive",
        "gear 1",      "gear 2",       "gear 3",       "gear 4",        "gear 5",      "gear 6",
        "gear 7",      "gear 8",       "engine power", "tire friction", "bullet damage", "firing speed",
        "bullet template",
    };
    return NAMES;
}

// The four single parameters start as 0 to 0 placeholders because their cells are read further
// down, in column order; the body replaces each of them.
VehicleInfo::VehicleInfo(const CatalogueRow& row)
    : ID(row.Text(CO::CSV_INDEX_VEHICLE_INFO_ID)),
      EngineMeterMaxRPM(CO::ENGINE_METER_MAX_RPM),
      ParameterEngine(ID, VehicleParameterType::ENGINE, 0, 0),
      ParameterTire(ID, VehicleParameterType::TIRE, 0, 0),
      ParameterAttackPower(ID, VehicleParameterType::ATTACK_POWER, 0, 0),
      ParameterAttackSpeed(ID, VehicleParameterType::ATTACK_SPEED, 0, 0) {
    // Cells are read in column order; every fault of the row is noted before it is refused.
    if (ID.empty()) row.Report(CO::CSV_INDEX_VEHICLE_INFO_ID, "a vehicle needs an ID");
    // The ID becomes part of the purchase key, which AppendBackupData writes into the backup text,
    // so an ID that cannot be carried there is reported here.
    if (!backup_table::CanCarry(ID))
        row.Report(CO::CSV_INDEX_VEHICLE_INFO_ID, "\"" + ID + "\" holds \":\", which the cloud backup keeps between key and value");
    const std::vector<std::string> names =
        row.Parts(CO::CSV_INDEX_VEHICLE_INFO_NAME_CSV, ',', 7, "the name cell (seven languages)");
    multiLanguageVehicleName.English = names[CO::CSV_INDEX_VEHICLE_NAME_EN];
    multiLanguageVehicleName.Japanese = names[CO::CSV_INDEX_VEHICLE_NAME_JA];
    multiLanguageVehicleName.Korean = names[CO::CSV_INDEX_VEHICLE_NAME_KR];
    multiLanguageVehicleName.ChineseSimplified = names[CO::CSV_INDEX_VEHICLE_NAME_KAN];
    multiLanguageVehicleName.ChineseTranditional = names[CO::CSV_INDEX_VEHICLE_NAME_HAN];
    multiLanguageVehicleName.Portuguese = names[CO::CSV_INDEX_VEHICLE_NAME_PT];
    multiLanguageVehicleName.Russian = names[CO::CSV_INDEX_VEHICLE_NAME_RU];

    const std::string& weightCell = row.Text(CO::CSV_INDEX_VEHICLE_INFO_WEIGHT_CLASS);
    const auto weight = ParseWeightClass(weightCell);
    if (!weight) {
        row.Report(CO::CSV_INDEX_VEHICLE_INFO_WEIGHT_CLASS, "\"" + weightCell + "\" is not LIGHT, MIDDLE or HEAVY");
    }
    // LIGHT only lets the reading go on after an unknown class; the fault is already reported, so
    // ThrowIfFaulty refuses the row. The leading :: is needed because the member of the same name
    // hides the enum inside this class.
    WeightClass = weight.value_or(::WeightClass::LIGHT);
    IsForSale = row.Bool(CO::CSV_INDEX_VEHICLE_INFO_IS_FOR_SALE);
    Price = row.Int(CO::CSV_INDEX_VEHICLE_INFO_PRICE, 0, PRICE_MAX);
    BaseLevelUpPrice = row.Int(CO::CSV_INDEX_VEHICLE_INFO_BASE_LV_PRICE, 0, LEVEL_UP_PRICE_MAX);
    EngineLimitRPM = row.Float(CO::CSV_INDEX_VEHICLE_INFO_ENGINE_LIMIT_RPM, ENGINE_LIMIT_RPM_MIN, ENGINE_LIMIT_RPM_MAX);
    IsUseTurbo = row.Bool(CO::CSV_INDEX_VEHICLE_INFO_IS_USE_TURBO);
    TurboGainMultiplier = row.Float(CO::CSV_INDEX_VEHICLE_INFO_TURBO_GAIN_MULTIPLIER, TURBO_GAIN_MIN, TURBO_GAIN_MAX);
    TurboLagSec = row.Float(CO::CSV_INDEX_VEHICLE_INFO_TURBO_LAG_SEC, 0.0f, TURBO_LAG_MAX);
    // The allowed range starts at 1, so a 0 here can only stand for a cell that was refused.
    TotalGearCount = row.Int(CO::CSV_INDEX_VEHICLE_INFO_TOTAL_GEAR_COUNT, 1, CO::VEHICLE_GEAR_COLUMN_COUNT);
    // Which gear columns belong to the car follows from the count: without one, stop here.
    if (TotalGearCount == 0) row.ThrowIfFaulty();
    FinalGearRaito = row.Float(CO::CSV_INDEX_VEHICLE_INFO_FINAL_GEAR_RAITO, RATIO_MIN, RATIO_MAX);
    // Only the first n gear columns belong to the vehicle; the others may be empty.
    for (int gear = 0; gear < TotalGearCount; ++gear) {
        // The gear columns must lie side by side in the catalogue for this offset to work. Index 0
        // of the vector is first gear, and that zero-based index is the one used for lookups,
        // prefs keys and backups.
        ParameterGearRaito.push_back(ReadParameter(row, CO::CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_GEAR_1 + gear, ID,
                                                   VehicleParameterType::TRANSMISSION, {RATIO_MIN, RATIO_MAX}));
    }
    ParameterEngine = ReadParameter(row, CO::CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ENGINE, ID,
                                    VehicleParameterType::ENGINE, ENGINE_POWER);
    ParameterTire = ReadParameter(row, CO::CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_TIRE, ID, VehicleParameterType::TIRE,
                                  TIRE_FRICTION);
    ParameterAttackPower = ReadParameter(row, CO::CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ATTACK_POWER, ID,
                                         VehicleParameterType::ATTACK_POWER, BULLET_DAMAGE);
    ParameterAttackSpeed = ReadParameter(row, CO::CSV_INDEX_VEHICLE_INFO_CSV_PARAMETER_ATTACK_INTERVAL, ID,
                                         VehicleParameterType::ATTACK_SPEED, FIRING_SPEED);
    bulletTemplateName = row.Text(CO::CSV_INDEX_VEHICLE_INFO_BULLET_TEMPLATE_NAME);
    // Last step on purpose: the faults reported above are thrown together, and no vehicle comes
    // out of a faulty row.
    row.ThrowIfFaulty();
}

// The starting vehicle and vehicles not for sale count as owned whatever the stored flag says; the
// flag decides only for the others.
bool VehicleInfo::IsPurchased() const {
    if (ID == CO::INITIAL_VEHICLE_ID) return true;
    if (!IsForSale) return true;
    return isPurchasedVehicle;
}

std::string_view VehicleInfo::WeightClassNameKey() const {
    switch (WeightClass) {
        case ::WeightClass::LIGHT: return "CAPTION_WEIGHT_CLASS_LIGHT";
        case ::WeightClass::MIDDLE: return "CAPTION_WEIGHT_CLASS_MIDDLE";
        case ::WeightClass::HEAVY: return "CAPTION_WEIGHT_CLASS_HEAVY";
    }
    // Reached only by a value outside the enum; WeightClassName turns the empty key into an empty
    // text.
    return {};
}

VehicleParameter& VehicleInfo::GetVehicleParameter(VehicleParameterType type, int index) {
    // Casting const away is allowed because this overload runs only on a non-const object. It
    // keeps the type switch and the range check in one place.
    return const_cast<VehicleParameter&>(std::as_const(*this).GetVehicleParameter(type, index));
}

const VehicleParameter& VehicleInfo::GetVehicleParameter(VehicleParameterType type, int index) const {
    switch (type) {
        case VehicleParameterType::ENGINE: return ParameterEngine;
        case VehicleParameterType::TIRE: return ParameterTire;
        case VehicleParameterType::TRANSMISSION:
            // index matters for TRANSMISSION alone and counts from 0: a car with five gears
            // accepts 0 to 4, and 5 or -1 throws.
            if (index < 0 || index >= static_cast<int>(ParameterGearRaito.size())) {
                throw std::out_of_range(ID + " has no gear " + std::to_string(index));
            }
            return ParameterGearRaito[static_cast<std::size_t>(index)];
        case VehicleParameterType::ATTACK_POWER: return ParameterAttackPower;
        case VehicleParameterType::ATTACK_SPEED: return ParameterAttackSpeed;
    }
    throw std::invalid_argument("Invalid VehicleParameterType");
}

// Gears come first, from the lowest, then engine, tire, attack power and attack speed. The
// pointers lead into this object, so they must not be kept beyond its life or past a change in the
// size of the gear vector.
std::vector<VehicleParameter*> VehicleInfo::ParametersInSaveOrder() {
    std::vector<VehicleParameter*> parameters;
    for (VehicleParameter& gear : ParameterGearRaito) parameters.push_back(&gear);
    parameters.push_back(&ParameterEngine);
    parameters.push_back(&ParameterTire);
    parameters.push_back(&ParameterAttackPower);
    parameters.push_back(&ParameterAttackSpeed);
    return parameters;
}

float VehicleInfo::GetZombieCollisionBrakeTimeSec() const {
    switch (WeightClass) {
        case ::WeightClass::LIGHT: return CO::LIGHT_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC;
        case ::WeightClass::MIDDLE: return CO::MIDDLE_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC;
        case ::WeightClass::HEAVY: return CO::HEAVY_VEHICLE_ZOMBIE_COLLISION_BRAKE_TIME_SEC;
    }
    // Unlike the name key, a brake time has no harmless empty value, so a class outside the enum
    // throws.
    throw std::invalid_argument("Invalid weight class");
}

// Puts every parameter, gears included, on the one level of the difficulty. An invalid difficulty
// throws before a level is touched. The change is in memory, but a later SaveVehicleInfo on the
// same object would store these levels.
void VehicleInfo::AdjustParameterLevel(Difficulty difficulty) {
    int level = 0;
    switch (difficulty) {
        case Difficulty::EASY: level = CO::ENEMY_PARAMETER_LV_EASY; break;
        case Difficulty::NORMAL: level = CO::ENEMY_PARAMETER_LV_NORMAL; break;
        case Difficulty::HARD: level = CO::ENEMY_PARAMETER_LV_HARD; break;
        case Difficulty::EXPERT: level = CO::ENEMY_PARAMETER_LV_EXPERT; break;
        default: throw std::invalid_argument("Invalid Difficulty");
    }
    for (VehicleParameter* parameter : ParametersInSaveOrder()) parameter->Level = level;
}

std::string VehicleInfo::GetPathThumbnailImage() const { return std::string(CO::DIR_PATH_VEHICLE_THUMBNAIL) + ID; }

std::string VehicleInfo::GetPathVehicleTemplate() const { return std::string(CO::DIR_PATH_VEHICLE_TEMPLATE) + ID; }

std::string VehicleInfo::GetPathBulletTemplate() const {
    // Built from the row's bullet template name rather than the ID, so several vehicles can name
    // the same template.
    return std::string(CO::DIR_PATH_BULLET_TEMPLATE) + bulletTemplateName;
}

// Stores the engine speeds that GetShiftZoneRange reuses for each gear; until this has run, that
// method has no real engine to work from. The zones are left on gear 0, where the narrowing term
// is zero.
void VehicleInfo::UpdateEngineRPMInfo(float maxRPM, float peakPowerRPM, float peakTorqueRPM) {
    engineMaxRPM = maxRPM;
    enginePeakPowerRPM = peakPowerRPM;
    enginePeakTorqueRPM = peakTorqueRPM;
    shiftChangeRPMManager.Init(maxRPM, peakPowerRPM, peakTorqueRPM, 0);
}

// Judges against the gear whose zones were computed last, which may be one that a meter or
// DownShiftHelps asked for. Call GetShiftZoneRange for the intended gear just before.
ShiftChangeTiming VehicleInfo::GetShiftChangeTiming(float shiftFromRPM) const {
    return shiftChangeRPMManager.GetShiftChangeTiming(shiftFromRPM);
}

// Not const, because it recomputes the shared zones for gearPos and leaves them there. A timing
// outside the enum leaves min and max as the caller set them.
void VehicleInfo::GetShiftZoneRange(int gearPos, ShiftChangeTiming timing, float& min, float& max) {
    shiftChangeRPMManager.Init(engineMaxRPM, enginePeakPowerRPM, enginePeakTorqueRPM, gearPos);
    const ShiftChangeRPMManager& z = shiftChangeRPMManager;
    switch (timing) {
        case ShiftChangeTiming::TOO_EARLY: min = z.TooEarlyFrom; max = z.TooEarlyTo; break;
        case ShiftChangeTiming::EARLY: min = z.EarlyFrom; max = z.EarlyTo; break;
        // GOOD is reported as one span with PERFECT inside it: with the peak at 6000 RPM and a
        // width of 300, PERFECT is 5700 to 6300 and GOOD is 5400 to 6600.
        case ShiftChangeTiming::GOOD: min = z.Good_1_From; max = z.Good_2_To; break;
        case ShiftChangeTiming::PERFECT: min = z.PerfectFrom; max = z.PerfectTo; break;
        case ShiftChangeTiming::LATE: min = z.LateFrom; max = z.LateTo; break;
        case ShiftChangeTiming::TOO_LATE: min = z.TooLateFrom; max = z.TooLateTo; break;
    }
}

std::string VehicleInfo::PurchasedPrefsKey() const {
    std::string key(PREFS_KEY_VEHICLE_IS_PURCHASED);
    key += "_" + ID;
    return key;
}

bool VehicleInfo::SaveVehicleInfo() {
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    // Stores the answer of IsPurchased, not the raw flag, so the starting vehicle and those not
    // for sale are written as purchased.
    bool ok = EncryptedPrefs::SaveBool(PurchasedPrefsKey(), IsPurchased());
    for (std::size_t gear = 0; gear < ParameterGearRaito.size(); ++gear) {
        const VehicleParameter& p = ParameterGearRaito[gear];
        // The save stands before "&& ok" so that it still runs after an earlier one has failed;
        // the other way round, the first failure would skip the rest.
        ok = EncryptedPrefs::SaveInt(p.PrefsKey(static_cast<int>(gear)), p.Level) && ok;
    }
    for (const VehicleParameter* p : {&ParameterEngine, &ParameterTire, &ParameterAttackPower, &ParameterAttackSpeed}) {
        // -1 stands for "no gear" in the key. LoadVehicleInfo must pass the same index, or it
        // would look under another key.
        ok = EncryptedPrefs::SaveInt(p->PrefsKey(-1), p->Level) && ok;
    }
    // Commit comes first for the same reason: the batch is committed even when a single save
    // failed, and the result is true only if both went well.
    return batch.Commit().IsOk() && ok;
}

void VehicleInfo::LoadVehicleInfo() {
    // Reads the raw flag with false as its default; IsPurchased still answers true for vehicles
    // that need no purchase.
    isPurchasedVehicle = EncryptedPrefs::LoadBool(PurchasedPrefsKey(), false);
    // A stored level outside 1..10 (an edited or damaged save) is held at the nearer end.
    const auto loadLevel = [](const VehicleParameter& p, int gearIndex) {
        return std::clamp(EncryptedPrefs::LoadInt(p.PrefsKey(gearIndex), CO::VEHICLE_LEVEL_MIN), CO::VEHICLE_LEVEL_MIN,
                          CO::VEHICLE_LEVEL_MAX);
    };
    for (std::size_t gear = 0; gear < ParameterGearRaito.size(); ++gear) {
        VehicleParameter& p = ParameterGearRaito[gear];
        p.Level = loadLevel(p, static_cast<int>(gear));
    }
    for (VehicleParameter* p : {&ParameterEngine, &ParameterTire, &ParameterAttackPower, &ParameterAttackSpeed}) {
        p->Level = loadLevel(*p, -1);
    }
}

void VehicleInfo::AppendBackupData(std::string& text) const {
    // Here the raw flag is written, unlike in SaveVehicleInfo.
    backup_table::Append(text, PurchasedPrefsKey(), isPurchasedVehicle);
    for (std::size_t gear = 0; gear < ParameterGearRaito.size(); ++gear) {
        ParameterGearRaito[gear].AppendBackupData(text, static_cast<int>(gear));
    }
    for (const VehicleParameter* p : {&ParameterEngine, &ParameterTire, &ParameterAttackPower, &ParameterAttackSpeed}) {
        p->AppendBackupData(text, -1);
    }
}

bool VehicleInfo::RestoreFromBackupData(const BackupTable& table) {
    // The purchase flag decides whether the table knows this vehicle: without it the method
    // returns before any level is touched. Levels are optional, so their results are dropped and a
    // table lacking some of them still counts as restored. SaveVehicleInfo is not called here;
    // storing the restored state is up to the caller.
    if (!backup_table::TakeBool(table, PurchasedPrefsKey(), isPurchasedVehicle)) return false;
    for (std::size_t gear = 0; gear < ParameterGearRaito.size(); ++gear) {
        (void)ParameterGearRaito[gear].RestoreFromBackupData(table, static_cast<int>(gear));
    }
    for (VehicleParameter* p : {&ParameterEngine, &ParameterTire, &ParameterAttackPower, &ParameterAttackSpeed}) {
        (void)p->RestoreFromBackupData(table, -1);
    }
    return true;
}

std::string VehicleInfo::WeightClassName() const {
    const std::string_view key = WeightClassNameKey();
    // The check keeps an empty key from being looked up as a text.
    return key.empty() ? std::string() : TextManager::Get(key);
}
