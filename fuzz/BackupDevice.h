#pragma once
// One device's game for the backup targets: the wallet, a catalogue of one car and the given
// stages (the fixture's one stage unless told), and the configuration, each loaded from the
// fuzz process's save store as a game loads them at boot. Made after the target has written
// what the save should hold.

#include <string>

#include "core/ConfigManager.h"
#include "fuzz/ScratchSaveStore.h"
#include "online/BackupData.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace fuzz {

struct BackupDevice {
    explicit BackupDevice(const std::string& stageTable = FIXTURE_STAGE)
        : vehicles("Texts/Vehicles/vehicle_p", FIXTURE_VEHICLE), stages("Texts/Stages/stage_list", stageTable) {
        wallet.LoadPlayerInfo();
        vehicles.LoadVehicleInfo();
        stages.LoadStageInfo();
        config.LoadConfig();
    }
    // The plain backup text this device's game writes.
    std::string Plain() const { return BackupData::MakePlainText(wallet, vehicles, stages); }

    PlayerInfo wallet;
    VehicleInfoListManager vehicles;
    StageInfoListManager stages;
    ConfigManager config;
};

}  // namespace fuzz
