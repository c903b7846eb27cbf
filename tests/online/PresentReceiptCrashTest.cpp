// A present received and killed at random moments between its credit and the service's
// confirmation of its receipt: after the restart the present is in the wallet exactly once and
// the service has it received. Each trial forks a child that opens its save, takes the present
// in (the credit and the pending receipt in one commit), reports the receipt over HTTPS to our
// service on loopback and is killed by its own timer somewhere in that; the parent, as the next
// start of the game, reports what is pending and then takes in whatever present still comes.
// DEADSHIFT_LONG_TRIALS=N runs N trials instead of the usual 120.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "core/BuildConfig.h"
#include "core/EncryptedPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "online/DBDataManager.h"
#include "online/PresentReceipts.h"
#include "progression/PlayerInfo.h"
#include "support/KilledChild.h"
#include "support/LocalWebService.h"
#include "support/TempDir.h"

namespace {

using testing_support::LocalWebService;
using testing_support::TestCertificates;

const std::string USER = "777000777000777";
const std::string SECRET(64, '7');

// The service every device of the test talks to.
std::string& ServiceUrl() {
    static std::string url;
    return url;
}

// One start of the game as far as presents go: a world with the web client, on one save file.
struct Device {
    explicit Device(const std::filesystem::path& file) : save(file) {
        DBDataManager::Settings(world) = DBDataManager::ServiceSettings::At(ServiceUrl(), TestCertificates::Get().caFile);
        world.CreateGameObject("DBDataManager").AddComponent<DBDataManager>();
        Frame();
        web = DBDataManager::In(world);
        web->SetDeviceSecretSource([] { return SECRET; });
        web->SetCurrentUserIDSource([] { return USER; });
        wallet.LoadPlayerInfo();
    }
    ~Device() {
        if (DBDataManager* manager = DBDataManager::In(world)) world.Destroy(manager->GetGameObject());
        Frame();
    }
    void Frame() {
        clock.Advance(1.0f / 60.0f);
        world.RunFrame();
    }
    template <typename Done>
    bool RunUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // What the present dialog does on its receive button, then waits for the receipt's answer.
    bool Receive(const std::string& presentID, int count) {
        if (!PresentReceipts::Credit(wallet, USER, presentID, false, count)) return false;
        std::optional<bool> reported;
        PresentReceipts::ReportPending(*web, USER, [&](bool ok) { reported = ok; });
        return RunUntil([&] { return reported.has_value(); }) && *reported;
    }
    // What the next start does: pending receipts first, then every present that still comes.
    void Restart() {
        std::optional<bool> reported;
        PresentReceipts::ReportPending(*web, USER, [&](bool ok) { reported = ok; });
        ASSERT_TRUE(RunUntil([&] { return reported.has_value(); }));
        for (;;) {
            std::optional<std::pair<std::string, int>> next;
            bool answered = false;
            web->GetPresentData(USER, [&](const std::string& pid, const std::string&, const std::string&, int count,
                                          const std::string&, const std::string&, const engine::DateTime&,
                                          const std::string& error) {
                answered = true;
                if (error.empty() && !PresentReceipts::IsPending(USER, pid)) next.emplace(pid, count);
            });
            ASSERT_TRUE(RunUntil([&] { return answered; }));
            if (!next) return;
            ASSERT_TRUE(Receive(next->first, next->second));
        }
    }

    EncryptedPrefs::StoreChoice save;
    engine::ManualClock clock;
    engine::World world{clock};
    DBDataManager* web = nullptr;
    PlayerInfo wallet;
};

int TrialCount() {
    const char* text = std::getenv("DEADSHIFT_LONG_TRIALS");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 120;
}

TEST(PresentReceiptCrash, AReceiptKilledBetweenCreditAndReportIsCreditedExactlyOnceAfterTheRestart) {
    testing_support::TempDir dir("present-crash");
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
    ServiceUrl() = service.Url();
    ASSERT_TRUE(service.store.AddUser(USER, 0));  // the device's secret claims it on its first request
    const std::filesystem::path pristine = dir / "pristine.sqlite";
    const std::filesystem::path trial = dir / "trial.sqlite";
    {
        const EncryptedPrefs::StoreChoice save(pristine);
        PlayerInfo wallet;
        wallet.LoadPlayerInfo();
        wallet.Gold = 1000;
        ASSERT_TRUE(wallet.SavePlayerInfo());
    }
    auto goldIn = [](const std::filesystem::path& file) {
        const EncryptedPrefs::StoreChoice save(file);
        PlayerInfo wallet;
        wallet.LoadPlayerInfo();
        return wallet.Gold;
    };
    auto child = [&](const std::string& pid, long killAfterUs) {
        return testing_support::RunKilledChild([] {}, [&] {
            Device device(trial);
            return device.Receive(pid, 250);
        }, killAfterUs);
    };

    // Undisturbed runs: how long a start takes from opening its save to the confirmation (the
    // quickest of three, the first paying for cold caches).
    long fullUs = 0;
    std::string pid;
    for (int run = 0; run < 3; ++run) {
        testing_support::CopyStore(pristine, trial);
        pid = service.store.AddPresent({"", USER, "00200", 250, "Hi", "Hi", 0});
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(child(pid, 0), 0);
        const long us = static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
        fullUs = run == 0 ? us : std::min(fullUs, us);
        ASSERT_EQ(goldIn(trial), 1250);
        ASSERT_FALSE(service.store.NextPresent(USER));
    }

    std::mt19937 random(20270102);
    std::uniform_int_distribution<long> killAt(1, fullUs);
    const int trials = TrialCount();
    int killed = 0, pendingAfterKill = 0, notYetCredited = 0;
    for (int i = 0; i < trials; ++i) {
        testing_support::CopyStore(pristine, trial);
        pid = service.store.AddPresent({"", USER, "00200", 250, "Hi", "Hi", 0});
        const int status = child(pid, killAt(random));
        if (WIFSIGNALED(status)) ++killed;
        const int goldAfterKill = goldIn(trial);
        if (goldAfterKill == 1000) ++notYetCredited;
        {
            const EncryptedPrefs::StoreChoice save(trial);
            if (!PresentReceipts::Pending().empty()) ++pendingAfterKill;
        }
        {
            Device next(trial);
            next.Restart();
        }
        EXPECT_EQ(goldIn(trial), 1250) << "trial " << i << ": the present must be in the wallet exactly once";
        EXPECT_FALSE(service.store.NextPresent(USER)) << "trial " << i << ": the service has it received";
        const EncryptedPrefs::StoreChoice save(trial);
        EXPECT_TRUE(PresentReceipts::Pending().empty()) << "trial " << i;
    }
    std::cout << "[ crash trials ] " << trials << " trials, killed " << killed << ": " << notYetCredited
              << " before the credit, " << pendingAfterKill << " with the receipt pending (a receipt takes " << fullUs
              << " us)\n";
    EXPECT_GT(killed, trials / 3);
    EXPECT_GT(pendingAfterKill, 0) << "some kills must land between the credit and the confirmation";
}

}  // namespace
