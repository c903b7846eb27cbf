// A recorded check over whatever a save holds: the input's lines are "KEY<TAB>VALUE" entries
// written into the save (any key, any text, as an edited or damaged save has them) on top of
// a game of one car and two stages. Promise: the game loaded from that save writes a backup
// that restores, on another device, to a game that writes the same backup again.

#include "fuzz/BackupDevice.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <string>
#include <vector>

#include "core/CatalogueTable.h"
#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "online/BackupData.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// The first stage of the fixture, and a second one after it.
std::string TwoStages() {
    std::string second = fuzz::FIXTURE_STAGE;
    second.replace(0, 5, "S_002");
    return std::string(fuzz::FIXTURE_STAGE) + second;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchSaveStore& store = fuzz::ScratchSaveStore::Get();
    (void)store.Raw().DeleteAll();
    for (const std::string& line : CatalogueTable::Split(fuzz::AsText(data, size), '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        (void)EncryptedPrefs::SaveString(line.substr(0, tab), line.substr(tab + 1));
    }
    std::string plain;
    {
        fuzz::BackupDevice played(TwoStages());
        plain = played.Plain();
    }
    fuzz::Expect(BackupData::ParsePlainText(plain).has_value(), "a loaded save writes a backup that reads");

    (void)store.Raw().DeleteAll();  // another device, fresh
    fuzz::BackupDevice other(TwoStages());
    fuzz::Expect(BackupData::ApplyBackupText(MarroUtil::AES128_Encode(plain), "USER-FUZZ", other.wallet, other.vehicles,
                                             other.stages, other.config),
                 "a loaded save writes a backup that restores");
    fuzz::Expect(other.Plain() == plain, "the restored game writes the same backup");
    return 0;
}
