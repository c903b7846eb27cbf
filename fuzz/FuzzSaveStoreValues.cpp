// Save-store values: whatever text an entry of the save holds (an edited or damaged save, or
// one that does not even decrypt), the typed loads and the records built from them stay
// within what the game can hold. The input is split at line breaks into the texts of the
// wallet's gold, stamina and next recovery time, a parameter level and a best time; the last
// piece is also stored as it is, not encrypted.

#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/CO.h"
#include "core/CatalogueTable.h"
#include "core/EncryptedPrefs.h"
#include "engine/time/DateTime.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchSaveStore& store = fuzz::ScratchSaveStore::Get();
    const std::vector<std::string> pieces = CatalogueTable::Split(fuzz::AsText(data, size), '\n');
    const auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string(); };

    const char* keys[] = {"PREFS_KEY_PLAYER_GOLD", "PREFS_KEY_PLAYER_STAMINA",
                          "PREFS_KEY_PLAYER_LAST_RECOVERY_STAMINA_DATETIME",
                          "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ATTACK_SPEED",
                          "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY"};
    for (std::size_t i = 0; i < std::size(keys); ++i) (void)EncryptedPrefs::SaveString(keys[i], piece(i));
    // An entry that is no cipher text at all reads as missing.
    (void)store.Raw().Set(EncryptedPrefs::Enc::EncryptString("PREFS_KEY_LAST_USE_VEHICLE_ID"), piece(5));

    for (const char* key : keys) {
        (void)EncryptedPrefs::LoadInt(key, 7);
        const float f = EncryptedPrefs::LoadFloat(key, 7.0f);
        (void)std::isfinite(f);
        (void)EncryptedPrefs::LoadBool(key, true);
        (void)EncryptedPrefs::LoadDateTime(key, engine::DateTime::Now());
    }
    (void)EncryptedPrefs::LoadString("PREFS_KEY_LAST_USE_VEHICLE_ID", "x");

    const engine::DateTime now = *engine::DateTime::FromCalendar(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Local);
    PlayerInfo wallet([now] { return now; });
    wallet.Init();
    wallet.RecoveryStamina();
    fuzz::Expect(wallet.Gold >= 0 && wallet.Gold <= PlayerInfo::GOLD_MAX, "stored gold is held in the wallet's range");
    fuzz::Expect(wallet.Stamina >= 0 && wallet.Stamina <= PlayerInfo::STAMINA_HELD_MAX, "stored stamina is held in range");
    const int remaining = wallet.GetRemainingSecForRecoveryStamina();
    fuzz::Expect(remaining >= 0 && remaining <= CO::NEED_SEC_FOR_RECOVERY_STAMINA, "the next point is at most one interval away");
    (void)wallet.StaminaRecoveryTimeText();
    wallet.AddGold(static_cast<int>(piece(0).size()) * 1000003);
    wallet.UseStamina(static_cast<int>(piece(1).size()));

    VehicleInfoListManager vehicles("Texts/Vehicles/vehicle_p", fuzz::FIXTURE_VEHICLE);
    vehicles.LoadVehicleInfo();
    for (VehicleInfo& car : vehicles.VehicleInfoList) {
        for (VehicleParameter* p : car.ParametersInSaveOrder()) {
            fuzz::Expect(p->Level >= CO::VEHICLE_LEVEL_MIN && p->Level <= CO::VEHICLE_LEVEL_MAX, "stored levels are 1 to 10");
            (void)p->ProgressBarDisplayValue();
        }
        fuzz::Expect(car.ParameterAttackSpeed.AttackIntervalSec() > 0, "the gun fires at a positive interval");
    }
    StageInfoListManager stages("Texts/Stages/stage_list", fuzz::FIXTURE_STAGE);
    stages.LoadStageInfo();
    const float best = stages.StageInfoList[0].GetStageProgress(Difficulty::EASY).BestGoalTime;
    fuzz::Expect(best >= 0 && best <= CO::NO_CORCE_RECORD_TIME, "a stored best time is a time a race can give");
    return 0;
}
