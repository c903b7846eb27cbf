/*
 * Checks how the configuration record is loaded, corrected and saved through the encrypted
 * preferences, and how it obtains a user ID. Constructing a ConfigManager loads the stored values
 * and, when no ID is stored, sends a request through the function it was given. The fake service
 * holds such requests until a test answers them, so the state before and after an answer can be
 * examined. A restart is played by constructing another ConfigManager over the same save store,
 * which the fixture sets up for each test.
 */
#include "core/ConfigManager.h"

#include "core/EncryptedPrefs.h"
#include "support/ScopedSaveStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A web client stand-in that records requests and answers when the test says so.
struct FakeUserIDService {
    struct Pending {
        std::function<void(const std::string&)> processResult;
        ConfigManager::Callback nextProcess;
    };
    std::vector<Pending> requests;

    // The returned function keeps a pointer to this service, so the service must outlive every
    // ConfigManager that may still ask.
    ConfigManager::UserIDRequest Request() {
        return [this](auto processResult, auto nextProcess) {
            requests.push_back({std::move(processResult), std::move(nextProcess)});
        };
    }
    // Answers the newest request, and one must be pending. It is taken off the list before its
    // callbacks run, so a callback may make a new request. The result goes in first and the
    // follow-up second; an empty follow-up is skipped because calling an empty std::function
    // throws.
    void Answer(const std::string& userID) {
        Pending p = std::move(requests.back());
        requests.pop_back();
        p.processResult(userID);
        if (p.nextProcess) p.nextProcess();
    }
};

class ConfigManagerTest : public ::testing::Test {
protected:
    testing_support::ScopedSaveStore save;
    FakeUserIDService service;
};

TEST_F(ConfigManagerTest, FreshInstallLoadsDefaultsAndAsksForAUserID) {
    ConfigManager config(service.Request());
    EXPECT_EQ(config.UserID, "");
    EXPECT_TRUE(config.IsUseMusic);
    EXPECT_TRUE(config.IsUseSound);
    EXPECT_EQ(config.BootCount, 0);
    EXPECT_EQ(config.RequestCount, 0);
    EXPECT_FALSE(config.IsReviewd);
    EXPECT_FALSE(config.IsSetupGameConfig);
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_FALSE(service.requests[0].nextProcess);  // the boot request has no follow-up
    EXPECT_TRUE(save.Raw().Entries().empty());      // loading writes nothing
}

TEST_F(ConfigManagerTest, EveryFieldSurvivesARestart) {
    // Every field set below differs from the value a fresh record has, so a field left out of
    // saving or loading would show up as its default.
    ConfigManager config(service.Request());
    service.Answer("123456789012345");
    config.IsUseMusic = false;
    config.IsUseSound = false;
    config.BootCount = 12;
    config.RequestCount = 3;
    config.IsReviewd = true;
    config.IsSetupGameConfig = true;
    config.Language = 6;
    config.IsUseVibration = false;
    config.IsReducedMotion = true;
    config.IsColorBlindZones = true;
    config.IsUseShiftCue = true;
    config.IsShowGhost = false;
    config.Keys.Bind(RaceAction::SHIFT_UP, engine::Key::Down);  // swaps with shift down
    config.SaveConfig();
    save.Reopen();

    ConfigManager again(service.Request());
    EXPECT_TRUE(service.requests.empty());  // a stored ID is not asked for again
    EXPECT_EQ(again.UserID, "123456789012345");
    EXPECT_FALSE(again.IsUseMusic);
    EXPECT_FALSE(again.IsUseSound);
    EXPECT_EQ(again.BootCount, 12);
    EXPECT_EQ(again.RequestCount, 3);
    EXPECT_TRUE(again.IsReviewd);
    EXPECT_TRUE(again.IsSetupGameConfig);
    EXPECT_EQ(again.Language, 6);
    EXPECT_FALSE(again.IsUseVibration);
    EXPECT_TRUE(again.IsReducedMotion);
    EXPECT_TRUE(again.IsColorBlindZones);
    EXPECT_TRUE(again.IsUseShiftCue);
    EXPECT_FALSE(again.IsShowGhost);
    EXPECT_EQ(again.Keys, config.Keys);
    // The same two keys have two forms: "Up / S" for the player and "Up,S" in the store.
    EXPECT_EQ(again.Keys.Shown(RaceAction::SHIFT_DOWN), "Up / S");
    EXPECT_EQ(EncryptedPrefs::LoadString("PKEY_USER_ID", ""), "123456789012345");
    EXPECT_EQ(EncryptedPrefs::LoadString("KEY_BINDING_SHIFT_UP", ""), "Down");
    EXPECT_EQ(EncryptedPrefs::LoadString("KEY_BINDING_SHIFT_DOWN", ""), "Up,S");
    // The seven entries of music, sound, the ID, the counters and flags, ten settings, the
    // device secret and the moved-away flag.
    EXPECT_EQ(save.Raw().Entries().size(), 19u);
}

TEST_F(ConfigManagerTest, AFreshRecordFollowsTheDeviceAndALanguageOutOfRangeDoesToo) {
    ConfigManager fresh;
    EXPECT_EQ(fresh.Language, ConfigManager::LANGUAGE_SYSTEM);
    EXPECT_TRUE(fresh.IsUseVibration);
    EXPECT_FALSE(fresh.IsReducedMotion || fresh.IsColorBlindZones || fresh.IsUseShiftCue);
    EXPECT_TRUE(fresh.IsShowGhost);
    EXPECT_EQ(fresh.Keys, KeyBindings());
    EncryptedPrefs::SaveInt("LANGUAGE", 9);
    EncryptedPrefs::SaveString("KEY_BINDING_FIRE", "Up");  // shift up's: the stored set clashes
    ConfigManager damaged;
    EXPECT_EQ(damaged.Language, ConfigManager::LANGUAGE_SYSTEM);
    // One clash discards the whole stored set for the defaults, not just the binding that clashes.
    EXPECT_EQ(damaged.Keys, KeyBindings());
}

TEST_F(ConfigManagerTest, CountersOutsideTheirBoundsAreSavedAsZero) {
    ConfigManager config;
    // The upper bound is inclusive: 1000 is kept and 1001 becomes 0, not 1000. Negative values
    // become 0 as well.
    const std::pair<int, int> cases[] = {{1000, 1000}, {1001, 0}, {-5, 0}, {0, 0}, {999, 999}};
    for (const auto& [value, stored] : cases) {
        config.BootCount = value;
        config.RequestCount = value;
        config.SaveConfig();
        EXPECT_EQ(EncryptedPrefs::LoadInt("BOOT_COUNT", -1), stored) << value;
        EXPECT_EQ(EncryptedPrefs::LoadInt("REQUEST_COUNT", -1), stored) << value;
        // Saving corrects the record in memory too, so it agrees with the store.
        EXPECT_EQ(config.BootCount, stored);
    }
    config.BootCount = 1000;
    // 1000 + 1 passes the bound and is stored as 0. The increment and reset methods write to the
    // store themselves, with no SaveConfig call here.
    config.IncBootCount();
    EXPECT_EQ(EncryptedPrefs::LoadInt("BOOT_COUNT", -1), 0);
    config.RequestCount = 0;
    config.IncRequestCount();
    config.IncRequestCount();
    EXPECT_EQ(EncryptedPrefs::LoadInt("REQUEST_COUNT", -1), 2);
    config.ResetRequestCount();
    EXPECT_EQ(EncryptedPrefs::LoadInt("REQUEST_COUNT", -1), 0);
}

TEST_F(ConfigManagerTest, StoredCountersOutsideTheirBoundsLoadAsZeroAndCountOnSafely) {
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    const std::pair<int, int> cases[] = {{2147483647, 0}, {-2147483647 - 1, 0}, {1001, 0}, {-5, 0}, {1000, 1000}, {7, 7}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        EncryptedPrefs::SaveInt("BOOT_COUNT", stored);
        EncryptedPrefs::SaveInt("REQUEST_COUNT", stored);
        ConfigManager config;
        EXPECT_EQ(config.BootCount, loaded);
        EXPECT_EQ(config.RequestCount, loaded);
        config.IncBootCount();  // the boot counts itself first thing
        config.IncRequestCount();
        // A stored 7 goes on to 8, and 1000 wraps to 0. A stored 2147483647 is loaded as 0 and
        // goes on to 1; adding to the raw value would overflow, which is undefined for a signed
        // int.
        const int next = loaded + 1 > ConfigManager::MAX_BOOT_COUNT ? 0 : loaded + 1;
        EXPECT_EQ(EncryptedPrefs::LoadInt("BOOT_COUNT", -1), next);
        EXPECT_EQ(EncryptedPrefs::LoadInt("REQUEST_COUNT", -1), next);
    }
}

TEST_F(ConfigManagerTest, FailedUserIDRequestStaysUnsavedAndIsAskedAgainNextBoot) {
    {
        ConfigManager config(service.Request());
        // An empty ID means failure, and nothing may be stored for it.
        service.Answer("");
        EXPECT_EQ(config.UserID, "");
    }
    EXPECT_TRUE(save.Raw().Entries().empty());
    ConfigManager nextBoot(service.Request());
    // Answering removed the first request, so the one left is from the second boot.
    EXPECT_EQ(service.requests.size(), 1u);
}

TEST_F(ConfigManagerTest, RegistrationPassesTheCallersFollowUpOn) {
    ConfigManager config(service.Request());
    // Clears away the request made by the constructor, so the next answer goes to the one from
    // RegistUserID.
    service.Answer("");
    bool followedUp = false;
    config.RegistUserID([&] {
        followedUp = true;
        EXPECT_EQ(config.UserID, "999000111222333");  // the result is in before the follow-up runs
    });
    service.Answer("999000111222333");
    EXPECT_TRUE(followedUp);
    // The ID is stored as part of taking in the answer; the test never calls SaveConfig.
    EXPECT_EQ(EncryptedPrefs::LoadString("PKEY_USER_ID", ""), "999000111222333");
}

TEST_F(ConfigManagerTest, WithoutAWebClientTheRequestFailsAtOnce) {
    ConfigManager config;
    bool followedUp = false;
    config.RegistUserID([&] { followedUp = true; });
    // The follow-up has run before RegistUserID returns, so a caller waiting on it is not left
    // hanging when there is no client.
    EXPECT_TRUE(followedUp);
    EXPECT_EQ(config.UserID, "");
    // A restored ID needs no request and is written to the store at once.
    config.RestoreUserID("555");
    EXPECT_EQ(EncryptedPrefs::LoadString("PKEY_USER_ID", ""), "555");
}

}  // namespace
