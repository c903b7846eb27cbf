#pragma once
// A save store of the fuzz process's own, in a fresh temporary folder that is removed when
// the process ends: the targets write to it as the game writes its save, never to the
// player's save or another run's. Reached through Get(); made on first use.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/EncryptedPrefs.h"

namespace fuzz {

class ScratchSaveStore {
public:
    static ScratchSaveStore& Get() {
        static ScratchSaveStore store;
        return store;
    }
    engine::PrefsStore& Raw() { return EncryptedPrefs::Store(); }

private:
    ScratchSaveStore() {
        std::error_code ec;
        dir = std::filesystem::temp_directory_path(ec) / ("deadshift-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, ec);
        choice.emplace(dir / "prefs.sqlite");
    }
    ~ScratchSaveStore() {
        choice.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::optional<EncryptedPrefs::StoreChoice> choice;
};

// One car of five gears and one stage, in the shipped catalogue format.
inline const char* FIXTURE_VEHICLE =
    "Vehicle_FamilyCar\tEn,Ja,Kr,Kan,Han,Pt,Ru\tLIGHT\tFalse\t0\t50\t6500\tFalse\t1\t0\t5\t4.1"
    "\t3,3.2\t2,2.1\t1.5,1.6\t1,1.1\t0.8,0.9\t\t\t\t70,160\t1,1.5\t30,120\t4000,4600\tBullet_Small\n";
inline const char* FIXTURE_STAGE =
    "S_001\tField_Suburb\tSUNSET\tEnemy_Hatchback\t1\t2\t100\t150\t220\t320"
    "\t20,100,150,120,120\t19.4,150,230,180,180\t18.8,220,330,260,260\t18.2,320,480,380,380\n";

}  // namespace fuzz
