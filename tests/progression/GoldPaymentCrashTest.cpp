// A payment in gold killed at random moments — a garage purchase, a level, a quest's reward
// collected: every time, the save opened afterwards holds the state before the payment or the
// whole payment (the gold spent and the car or level had, or the goal marked paid and its gold
// in the wallet) — never a half. Each trial forks a child that opens the save file, loads the
// wallet, the cars and the stages, and pays; its own interval timer kills it somewhere between
// the start of the payment and a little after the time a whole payment takes. The parent
// waits for it and reads the file.

#include <gtest/gtest.h>

#include <optional>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "core/EncryptedPrefs.h"
#include "progression/GaragePayment.h"
#include "progression/PlayerInfo.h"
#include "progression/QuestReward.h"
#include "progression/StageInfoListManager.h"
#include "support/CatalogueFixtures.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

const std::string VEHICLES = testing_support::VehicleRow("Vehicle_FamilyCar", 5) +
                             testing_support::VehicleRow("Vehicle_Shop", 6);

struct Garage {
    PlayerInfo wallet;
    VehicleInfoListManager vehicles{"vehicle_p", VEHICLES};
    StageInfoListManager stages{"stage_p", testing_support::StageList(1)};

    void Load() {
        wallet.LoadPlayerInfo();
        vehicles.LoadVehicleInfo();
        stages.LoadStageInfo();
    }
    VehicleInfo& Shop() { return vehicles.VehicleInfoList[1]; }
    StageProgress& FirstGoals() { return stages.StageInfoList[0].GetStageProgress(Difficulty::EASY); }
    // What the save holds for the wallet, the shop's car and the first stage's clear reward.
    std::string Fingerprint() {
        std::string print = "gold " + std::to_string(wallet.Gold) + (Shop().IsPurchased() ? " owned" : " for sale");
        print += FirstGoals().IsGetRewardStageClear ? " clear paid" : " clear unpaid";
        for (VehicleParameterType type : {VehicleParameterType::ENGINE, VehicleParameterType::TIRE,
                                          VehicleParameterType::ATTACK_POWER, VehicleParameterType::ATTACK_SPEED})
            print += " " + std::to_string(Shop().GetVehicleParameter(type).Level);
        for (int gear = 0; gear < Shop().TotalGearCount; ++gear)
            print += " g" + std::to_string(Shop().GetVehicleParameter(VehicleParameterType::TRANSMISSION, gear).Level);
        return print;
    }
};

using Payment = std::function<bool(Garage&)>;

std::string ReadFingerprint(const std::filesystem::path& file) {
    const EncryptedPrefs::StoreChoice save(file);
    Garage garage;
    garage.Load();
    return garage.Fingerprint();
}

// In the child: load the save, then pay with the timer running.
int RunChild(const std::filesystem::path& file, const Payment& pay, long killAfterUs) {
    std::optional<EncryptedPrefs::StoreChoice> save;  // the child's, until it is killed
    Garage garage;
    return testing_support::RunKilledChild([&] {
        save.emplace(file);
        garage.Load();
    }, [&] { return pay(garage); }, killAfterUs);
}

using testing_support::CopyStore;

struct PaymentCase {
    const char* name;
    Payment pay;
};

TEST(GoldPaymentCrash, AKilledPaymentLeavesTheStateBeforeItOrTheWholePayment) {
    const PaymentCase cases[] = {
        {"buying the car", [](Garage& g) { return GaragePayment::BuyVehicle(g.Shop(), g.wallet); }},
        {"a transmission level on every gear",
         [](Garage& g) { return GaragePayment::LevelUp(g.Shop(), VehicleParameterType::TRANSMISSION, g.wallet); }},
        {"an engine level", [](Garage& g) { return GaragePayment::LevelUp(g.Shop(), VehicleParameterType::ENGINE, g.wallet); }},
        {"a quest's reward",
         [](Garage& g) { return QuestReward::Collect(g.FirstGoals(), StageProgressType::STAGE_CLEAR, g.wallet); }},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir("gold-payment-crash");
        const std::filesystem::path pristine = dir / "before.sqlite";
        const std::filesystem::path trial = dir / "trial.sqlite";
        {
            const EncryptedPrefs::StoreChoice save(pristine);
            Garage garage;
            garage.Load();
            garage.wallet.Gold = 5000;
            garage.wallet.SavePlayerInfo();
            garage.vehicles.SaveVehicleInfo();
            garage.FirstGoals().IsDoneStageClear = true;  // won once, its gold not collected yet
            garage.FirstGoals().SaveStageProgress();
        }
        const std::string before = ReadFingerprint(pristine);

        // One undisturbed run gives the save after the payment and the time it takes.
        CopyStore(pristine, trial);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(RunChild(trial, c.pay, 0), 0);
        const long fullUs = static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
        const std::string after = ReadFingerprint(trial);
        ASSERT_NE(before, after);

        std::mt19937 random(20261223);
        std::uniform_int_distribution<long> killAt(1, fullUs + fullUs / 5);
        int killed = 0;
        for (int i = 0; i < 150; ++i) {
            CopyStore(pristine, trial);
            if (WIFSIGNALED(RunChild(trial, c.pay, killAt(random)))) ++killed;
            const std::string print = ReadFingerprint(trial);
            if (print != before && print != after)
                ADD_FAILURE() << "trial " << i << " left " << print << "\n  (before: " << before << ", after: " << after << ")";
        }
        EXPECT_GT(killed, 0);
    }
}

}  // namespace
