// Backup text and restore on a real save store: the input is a plain backup text (and, once
// more, a transport text as the web service would hand it back). Promises: a rejected restore
// leaves every entry of the store and every record exactly as they were; an accepted one
// leaves only values play can produce.

#include "fuzz/BackupDevice.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <string>

#include "core/CO.h"
#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "online/BackupData.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {


void Apply(fuzz::BackupDevice& device, std::string_view gameData) {
    engine::PrefsStore& store = fuzz::ScratchSaveStore::Get().Raw();
    const auto entriesBefore = store.Entries();
    const std::string recordsBefore = device.Plain();
    if (!BackupData::ApplyBackupText(gameData, "USER-FUZZ", device.wallet, device.vehicles, device.stages, device.config)) {
        fuzz::Expect(store.Entries() == entriesBefore, "a rejected backup leaves the store byte for byte");
        fuzz::Expect(device.Plain() == recordsBefore, "a rejected backup leaves the records as they were");
        return;
    }
    const PlayerInfo& w = device.wallet;
    fuzz::Expect(w.Gold >= 0 && w.Gold <= PlayerInfo::GOLD_MAX, "restored gold is gold play can give");
    fuzz::Expect(w.Stamina >= 0 && w.Stamina <= PlayerInfo::STAMINA_HELD_MAX, "restored stamina is in range");
    for (VehicleInfo& car : device.vehicles.VehicleInfoList) {
        for (VehicleParameter* p : car.ParametersInSaveOrder()) {
            fuzz::Expect(p->Level >= CO::VEHICLE_LEVEL_MIN && p->Level <= CO::VEHICLE_LEVEL_MAX, "restored levels are 1 to 10");
        }
    }
    for (const StageInfo& stage : device.stages.StageInfoList) {
        for (Difficulty d : ALL_DIFFICULTIES) {
            const float best = stage.GetStageProgress(d).BestGoalTime;
            fuzz::Expect(best >= 0 && best <= CO::NO_CORCE_RECORD_TIME, "a restored best time is a race time");
        }
    }
    // What was restored is what the next backup carries.
    fuzz::Expect(BackupData::ParsePlainText(device.Plain()).has_value(), "a restored game writes a readable backup");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchSaveStore::Get();
    static fuzz::BackupDevice& device = []() -> fuzz::BackupDevice& {
        // A foreign entry no record owns, which a failed restore must keep too.
        (void)EncryptedPrefs::SaveBool("PREFS_KEY_HAS_RESTORE_DATA", true);
        static fuzz::BackupDevice made;
        return made;
    }();
    const std::string_view text = fuzz::AsText(data, size);
    (void)BackupData::ParsePlainText(text);
    Apply(device, MarroUtil::AES128_Encode(text));
    Apply(device, text);
    return 0;
}
