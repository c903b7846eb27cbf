// The boot and the root singleton on a real world: the boot count, the login report that waits
// for the scene's wallet, a boot that fails on a broken catalogue (and one that fails before the
// configuration could be read), the two scene changes with and without the fader, the single
// instance across scenes, the restore flag and the backup text of what is in memory.

#include "app/AllComponents.h"
#include "game/GameContext.h"
#include "presentation/AudioManager.h"
#include "support/GameWorldFixture.h"

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "core/FadeManager.h"
#include "core/SaveStoreNotice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/AdvertisingClient.h"
#include "game/WebServiceClient.h"
#include "online/BackupData.h"
#include "core/MarroUtil.h"
#include "presentation/PlayerInfoHeader.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoOwner.h"
#include "progression/StageInfoListManager.h"
#include "engine/time/ManualClock.h"
#include "screens/Registration/ScreenComponents.h"
#include "support/TempDir.h"
#include "vehicles/VehicleInfoListManager.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

// Boots the root object on a real world and checks what it leaves behind, in memory and in the
// saved preferences. A test puts its recording clients, seeded preferences and broken files in
// place before Boot, because the boot already uses them. Time then moves through Frame and RunFor,
// so login reports, fades, message boxes and scene loads come due in a controlled order. The two
// recording clients keep the calls they get, and TestWallet plays the scene object the root looks
// up for the player's gold.
class RecordingWebService : public WebServiceClient {
public:
    std::string userIDToGive;
    int registCount = 0;
    std::vector<std::pair<std::string, std::string>> logins;  // user ID, game data

    // Answers before returning, with the result first and the next step after it, so a boot that
    // asks for an ID has its answer within the same call. The ID given is empty unless a test
    // fills userIDToGive.
    void RegistUserID(ProcessResult processResult, Action nextProcess) override {
        ++registCount;
        processResult(userIDToGive);
        if (nextProcess) nextProcess();
    }
    void UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                     UpdateUserLastLoginDateTimeResult callback) override {
        // The call is recorded before the answer, and the answer is success, so the caller sees
        // its report as delivered.
        logins.emplace_back(userID, gameData);
        callback(true);
    }
};

// Banner calls are kept in order; the rest does nothing. The reward delegates are dropped, so code
// waiting for one of them would not be called back through this client.
class RecordingAdvertising : public AdvertisingClient {
public:
    std::vector<bool> bannerCalls;
    void BannerVisible(bool isVisible) override { bannerCalls.push_back(isVisible); }
    float GetBannerHeight() const override { return 0.0f; }
    bool InterstitialAdShow() override { return false; }
    void RewardVideoAdShow() override {}
    void SetDelegateRewardAdRewarded(Callback) override {}
    void SetDelegateRewardAdClose(Callback) override {}
    void SetDelegateRewardAdLoadFailed(Callback) override {}
};

// A scene's wallet object as the top scene has one.
class TestWallet : public engine::Component, public PlayerInfoOwner {
public:
    PlayerInfo wallet;
    PlayerInfo& Wallet() override { return wallet; }
};

class GameManagerTest : public testing_support::GameWorldFixture {
protected:
    // The name is captured by value because the builder runs later, when the scene loads, and the
    // caller's string may be gone by then. The marker object gives each scene something of its
    // own.
    void RegisterScene(const std::string& name) {
        world.Scenes().Register(name, [name](engine::World& w) { w.CreateGameObject("SceneMarker_" + name); });
    }
    // The wallet is found by its object's name, so the constant matters. Init is left to the test,
    // which lets a wallet exist without having finished loading.
    TestWallet& AddWallet() {
        return world.CreateGameObject(PlayerInfoOwner::PLAYER_INFO_OBJECT_NAME).AddComponent<TestWallet>();
    }
};

TEST_F(GameManagerTest, FirstBootCountsOneLoadsTheDataAndSendsNoLoginWithoutAUserID) {
    auto web = std::make_shared<RecordingWebService>();
    GameContext::Of(world).UseWebService(web);
    GameManager& game = Boot();
    // These are asserted, not expected, because the lines below dereference them.
    ASSERT_TRUE(game.ConfigManager && game.playerVehicleInfoListManager && game.EnemyVehicleInfoListManager &&
                game.stageInfoListManager && game.TutorialManager);
    EXPECT_EQ(game.ConfigManager->BootCount, 1);
    // The default of -1 tells a count that was not saved from a saved 1.
    EXPECT_EQ(EncryptedPrefs::LoadInt(ConfigManager::PREFS_KEY_CONFIG_BOOT_COUNT, -1), 1) << "the count is saved";
    EXPECT_EQ(web->registCount, 1) << "no user ID yet: one is asked for";
    EXPECT_FALSE(game.playerVehicleInfoListManager->VehicleInfoList.empty());
    EXPECT_FALSE(game.stageInfoListManager->StageInfoList.empty());
    EXPECT_TRUE(TextManager::IsInitialized());
    EXPECT_FALSE(game.IsComeBackFromWinRace);
    EXPECT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 0) << "a good boot shows nothing";
    AddWallet().wallet.Init();
    // Three seconds is well over the roughly one second in which a report follows a ready wallet,
    // so the empty list comes from the missing user ID and not from too short a wait.
    RunFor(3.0f);
    EXPECT_TRUE(web->logins.empty());
    EXPECT_FALSE(game.IsLastLoginReported());
}

// The disk fills during play: a race's gold is paid but its save fails. The player is told
// once, with the notice a save that cannot be written gets at start; later failures add no
// second box. Another program holding the file's write lock makes the commits fail here.
TEST_F(GameManagerTest, ASaveThatFailsInPlayIsToldOnceWithTheCannotSaveNotice) {
    // The boot and the wallet's start come before the lock is taken, so the count of zero boxes
    // below is a real starting point for the failure.
    GameManager& game = Boot();
    TestWallet& wallet = AddWallet();
    wallet.wallet.Init();
    Frame();
    ASSERT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Other
    // connections can still open the file but cannot start a write until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    wallet.wallet.AddGold(300);  // the race's reward, paid on closing its result
    Frame();
    ASSERT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 1);
    const std::string shown = TextOf(*game.MessageBoxList().canvasList[0], MessageBoxes::PATH_TEXT);
    EXPECT_EQ(shown, SaveStoreNotice::ForWriteFailure()->Fill(TextManager::Get("MSG_ERROR_SAVE_STORE_CANNOT_SAVE")));
    EXPECT_NE(shown.find(store.File().string()), std::string::npos) << shown;
    // The first box is closed before the second failure. The final count of zero then shows both
    // that this box went away and that no new one came; with the box left open, the count would
    // mix the two.
    Press(*game.MessageBoxList().canvasList[0], MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.5f);
    wallet.wallet.UseStamina(2);  // the next race fails to save too
    RunFor(0.5f);
    // Ends the capture started above and drops its text. GoogleTest allows one stderr capture at a
    // time, so an unfinished one would disturb later tests.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 0) << "told once";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(GameManagerTest, ALaterBootCountsOnAndTheSwitchesReachTheAudio) {
    // The boot adds one to what is stored: 41 becomes 42. The sound switch is not stored here, and
    // the check below shows it then counts as on.
    EncryptedPrefs::SaveInt(ConfigManager::PREFS_KEY_CONFIG_BOOT_COUNT, 41);
    EncryptedPrefs::SaveBool(ConfigManager::PREFS_KEY_CONFIG_IS_USE_MUSIC, false);
    GameManager& game = Boot();
    EXPECT_EQ(game.ConfigManager->BootCount, 42);
    EXPECT_FALSE(AudioManager::IsMusicOn(world));
    EXPECT_TRUE(AudioManager::IsSoundOn(world));
    // No frame or reboot follows, so the audio has to look at the configuration's present value
    // and not at a copy taken at boot.
    game.ConfigManager->IsUseSound = false;  // the option dialog flips it
    EXPECT_FALSE(AudioManager::IsSoundOn(world));
    ASSERT_NE(AudioManager::In(world), nullptr);
    EXPECT_EQ(AudioManager::In(world)->PlaySound(SoundType::Select), 0.0f);
}

TEST_F(GameManagerTest, TheLoginReportWaitsForTheWalletToFinishLoading) {
    EncryptedPrefs::SaveString(ConfigManager::PREFS_KEY_CONFIG_USER_ID, "123456789012345");
    auto web = std::make_shared<RecordingWebService>();
    GameContext::Of(world).UseWebService(web);
    GameManager& game = Boot();
    EXPECT_EQ(web->registCount, 0) << "the stored ID is used";
    RunFor(2.5f);
    EXPECT_TRUE(web->logins.empty()) << "no wallet in the scene yet";
    TestWallet& wallet = AddWallet();
    RunFor(2.5f);
    EXPECT_TRUE(web->logins.empty()) << "the wallet has not finished loading";
    wallet.wallet.Init();
    // Set after Init, so nothing done there can replace it, and not saved, so 777 in the report
    // can only have come from the wallet object.
    wallet.wallet.Gold = 777;  // in memory, as the report must carry it
    RunFor(1.05f);
    ASSERT_EQ(web->logins.size(), 1u) << "within about a second of the wallet's start";
    EXPECT_EQ(web->logins[0].first, "123456789012345");
    // The report carries the backup text encoded, so it is decoded before its contents are
    // checked.
    const auto plain = MarroUtil::AES128_Decode(web->logins[0].second);
    ASSERT_TRUE(plain) << plain.Error();
    // rfind with position 0 can match only at the start, which makes this a starts-with test. The
    // closing tab ends the value, so version 1 is not confused with 10, nor 777 gold below with
    // 7770.
    EXPECT_EQ(plain.Value().rfind("BACKUP_VERSION:1\t", 0), 0u);
    EXPECT_NE(plain.Value().find("PREFS_KEY_PLAYER_GOLD:777\t"), std::string::npos);
    RunFor(3.0f);
    EXPECT_EQ(web->logins.size(), 1u) << "one report per boot";
    EXPECT_TRUE(game.IsLastLoginReported());
}

// The game's resources, copied so that one file can be broken.
class BrokenResources {
public:
    // Members are built in declaration order: the folder first, then the old root, which is read
    // before SetRoot changes it. Only Texts and Prefabs are copied, so a boot under this root
    // finds nothing else.
    BrokenResources() : original(engine::Resources::Root()) {
        std::filesystem::copy(original / "Texts", dir / "Texts", std::filesystem::copy_options::recursive);
        std::filesystem::copy(original / "Prefabs", dir / "Prefabs", std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(dir.Path());
    }
    // The root is static state, so it is put back for the tests that follow. This body runs before
    // the members are destroyed, so the root no longer points at the folder when that goes.
    ~BrokenResources() { engine::Resources::SetRoot(original); }
    // Overwrites the whole file. The temporary stream closes at the end of the statement, so the
    // content is on disk before a following Boot reads it.
    void Replace(const std::string& file, const std::string& content) { std::ofstream(dir / file) << content; }

private:
    testing_support::TempDir dir{"resources"};
    std::filesystem::path original;
};

TEST_F(GameManagerTest, ABrokenCatalogueIsShownAsInitErrorAndTheBootStillCounts) {
    BrokenResources resources;
    // The row is encoded before it is written, so its content is what is broken and not the
    // encoding. The vehicle file in the next test is plain text instead.
    resources.Replace("Texts/Stages/stage_list.txt", MarroUtil::AES128_Encode("S_001\tbroken row"));
    GameManager& game = Boot();
    ASSERT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 1);
    const std::string shown = TextOf(*game.MessageBoxList().canvasList[0], MessageBoxes::PATH_TEXT);
    EXPECT_EQ(shown.rfind("InitError:", 0), 0u) << shown;
    EXPECT_NE(shown.find("stage_list"), std::string::npos) << "the error names the catalogue: " << shown;
    EXPECT_TRUE(game.playerVehicleInfoListManager) << "the steps before the failure stand";
    EXPECT_FALSE(game.stageInfoListManager) << "the failing step is not half done";
    EXPECT_FALSE(game.TutorialManager) << "the steps after it are skipped";
    ASSERT_TRUE(game.ConfigManager);
    EXPECT_EQ(game.ConfigManager->BootCount, 1);
    // The box closes like any other and the game runs on.
    Press(*game.MessageBoxList().canvasList[0], MessageBoxes::PATH_BUTTON_CLOSE);
    RunFor(0.5f);
    EXPECT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 0);
}

TEST_F(GameManagerTest, ABootThatFailsBeforeTheConfigurationStillReadsItAndCounts) {
    // The stored 7 and the switched-off sound differ from a fresh save's values, so a
    // configuration made from defaults after the failure would show up below.
    EncryptedPrefs::SaveInt(ConfigManager::PREFS_KEY_CONFIG_BOOT_COUNT, 7);
    EncryptedPrefs::SaveBool(ConfigManager::PREFS_KEY_CONFIG_IS_USE_SOUND, false);
    BrokenResources resources;
    resources.Replace("Texts/Vehicles/vehicle_p.txt", "not a catalogue at all");
    GameManager& game = Boot();
    EXPECT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 1);
    EXPECT_FALSE(game.playerVehicleInfoListManager);
    ASSERT_TRUE(game.ConfigManager) << "made after the failure";
    EXPECT_EQ(game.ConfigManager->BootCount, 8);
    EXPECT_EQ(EncryptedPrefs::LoadInt(ConfigManager::PREFS_KEY_CONFIG_BOOT_COUNT, -1), 8);
    EXPECT_FALSE(AudioManager::IsSoundOn(world)) << "the player's switch holds";
    EXPECT_EQ(game.MakeBackupData(), "") << "no catalogues, no backup text";
}

TEST_F(GameManagerTest, ChangeSceneToRaceWithoutFadeLoadsThisFrameAndHidesTheBanner) {
    auto ads = std::make_shared<RecordingAdvertising>();
    GameContext::Of(world).UseAdvertising(ads);
    RegisterScene("TopScene");
    RegisterScene("RaceScene");
    world.LoadSceneNow("TopScene");
    GameManager& game = Boot();
    game.ChangeSceneToRace(false);
    Frame();
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
    EXPECT_EQ(ads->bannerCalls, std::vector<bool>{false});
    ASSERT_EQ(GameManager::In(world), &game) << "the root survives the load";
}

TEST_F(GameManagerTest, FadedSceneChangesTakeOneSecondOutAndOneSecondIn) {
    RegisterScene("TopScene");
    RegisterScene("RaceScene");
    world.LoadSceneNow("RaceScene");
    GameManager& game = Boot();
    game.ChangeSceneToTop(true);
    // The fade-out lasts one second, so at 0.9 the alpha is near 0.9, above the 0.8 checked. At
    // 1.1 the scene has changed and the fade-in is 0.1 old; at 2.2 both are over.
    RunFor(0.9f);
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene") << "still fading out";
    ASSERT_NE(FadeManager::In(world), nullptr);
    EXPECT_GT(FadeManager::In(world)->fadeAlpha, 0.8f);
    RunFor(0.2f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    EXPECT_TRUE(FadeManager::In(world)->isFading) << "now fading in";
    RunFor(1.1f);
    EXPECT_FALSE(FadeManager::In(world)->isFading);
}

TEST_F(GameManagerTest, ASceneChangeAskedForDuringAFadeFollowsItAndTheLatestWins) {
    // Counting the builds shows a scene loaded once too often, which the active scene's name alone
    // would hide.
    int topBuilds = 0, raceBuilds = 0;
    world.Scenes().Register("TopScene", [&](engine::World&) { ++topBuilds; });
    world.Scenes().Register("RaceScene", [&](engine::World&) { ++raceBuilds; });
    world.LoadSceneNow("RaceScene");
    GameManager& game = Boot();
    game.ChangeSceneToTop(true);
    RunFor(0.5f);
    game.ChangeSceneToRace(false);  // waits for the fade...
    game.ChangeSceneToTop(true);    // ...and is replaced: the pause button tapped again is the change under way
    // 1.5 seconds in: the fade-out ended at 1.0 and loaded the top scene, and the fade-in is half
    // done.
    RunFor(1.0f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    EXPECT_TRUE(FadeManager::In(world)->isFading) << "fading in";
    // The menu's start button, tapped while the menu still fades in, takes the player to the
    // race once the fade is over.
    game.ChangeSceneToRace(true);
    // 2.8 seconds in: the fade-in ended at 2.0 and the race's fade-out is 0.8 old. One second
    // later, at 3.8, the race has been loaded since 3.0 and is itself fading in.
    RunFor(1.3f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene") << "the fade-in ended, the next fade-out runs";
    EXPECT_TRUE(FadeManager::In(world)->isFading);
    RunFor(1.0f);
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
    // A change without a fade asked for meanwhile loads the moment the fade-in has ended.
    game.ChangeSceneToTop(false);
    // 4.9 seconds in: the race's fade-in ended at 4.0, and the waiting change loaded then without
    // a fade of its own, so the alpha is back at zero.
    RunFor(1.1f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    EXPECT_FALSE(FadeManager::In(world)->isFading);
    EXPECT_EQ(FadeManager::In(world)->fadeAlpha, 0.0f);
    EXPECT_EQ(topBuilds, 2);
    EXPECT_EQ(raceBuilds, 2);  // the first and the one asked for
    game.ChangeSceneToRace(false);  // with no fade running, at once
    Frame();
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
}

TEST_F(GameManagerTest, WithoutATopSceneTheWayBackIsTheFirstRegisteredScene) {
    // The order of registration matters here: Gallery must come first to be the fallback.
    RegisterScene("Gallery");
    RegisterScene("RaceScene");
    world.LoadSceneNow("RaceScene");
    GameManager& game = Boot();
    game.ChangeSceneToTop(false);
    Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Gallery");
}

TEST_F(GameManagerTest, ASecondGameManagerInALaterSceneRemovesItselfAndTheFirstDataStays) {
    world.Scenes().Register("RaceScene", [](engine::World& w) { w.CreateGameObject("GameManager").AddComponent<GameManager>(); });
    GameManager& game = Boot();
    game.ChangeSceneToRace(false);
    game.IsComeBackFromWinRace = true;  // set before the load, which comes at the frame's end
    Frame();
    // The first frame ends with the load that creates the copy; the second gives the copy time to
    // be gone before the managers are counted.
    Frame();
    EXPECT_EQ(GameManager::In(world), &game);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_TRUE(game.IsComeBackFromWinRace);
    EXPECT_EQ(game.ConfigManager->BootCount, 1) << "the copy ran no boot";
}

TEST_F(GameManagerTest, TheWalletIsFoundAgainAfterASceneChange) {
    // The amounts 10 and 20 tell the two wallets apart. The first goes with its scene, so the root
    // must look again after the load instead of keeping its pointer.
    world.Scenes().Register("TopScene", [](engine::World& w) {
        w.CreateGameObject(PlayerInfoOwner::PLAYER_INFO_OBJECT_NAME).AddComponent<TestWallet>().wallet.Gold = 10;
    });
    world.Scenes().Register("RaceScene", [](engine::World& w) {
        w.CreateGameObject(PlayerInfoOwner::PLAYER_INFO_OBJECT_NAME).AddComponent<TestWallet>().wallet.Gold = 20;
    });
    world.LoadSceneNow("TopScene");
    GameManager& game = Boot();
    ASSERT_NE(game.GetPlayerInfo(), nullptr);
    EXPECT_EQ(game.GetPlayerInfo()->Gold, 10);
    game.ChangeSceneToRace(false);
    Frame();
    ASSERT_NE(game.GetPlayerInfo(), nullptr);
    EXPECT_EQ(game.GetPlayerInfo()->Gold, 20);
}

TEST_F(GameManagerTest, RestoreFlagAndBackupTextOfWhatIsInMemory) {
    GameManager& game = Boot();
    EXPECT_FALSE(game.HasRestoreData());
    game.SaveHasRestoreData(true);
    EXPECT_TRUE(game.HasRestoreData());
    game.SaveHasRestoreData(false);
    EXPECT_FALSE(game.HasRestoreData());

    // No wallet object: the saved wallet stands in for it.
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 4321);
    game.stageInfoListManager->LastSelectStageID = "S_002";  // in memory only
    const auto plain = MarroUtil::AES128_Decode(game.MakeBackupData());
    ASSERT_TRUE(plain) << plain.Error();
    // The expected text is built from a wallet read from the preferences, where 4321 was just
    // stored, together with the root's own lists, so the whole text is compared and not just two
    // fields.
    PlayerInfo saved;
    saved.LoadPlayerInfo();
    EXPECT_EQ(plain.Value(),
              BackupData::MakePlainText(saved, *game.playerVehicleInfoListManager, *game.stageInfoListManager));
    EXPECT_NE(plain.Value().find("PREFS_KEY_PLAYER_GOLD:4321\t"), std::string::npos);
    EXPECT_NE(plain.Value().find("PREFS_KEY_LAST_SELECT_STAGE_ID:S_002\t"), std::string::npos);
}

}  // namespace

namespace {

// A plain TEST builds its own world, because the damaged file must be the chosen store before
// anything boots.
TEST(GameManagerSaveNoticeTest, ADamagedSaveIsToldInAMessageBoxAtBoot) {
    testing_support::TempDir dir("damaged-save");
    // A run of Z bytes has no SQLite header, so SQLite does not accept the file as a database.
    std::ofstream(dir / "prefs.sqlite", std::ios::binary) << std::string(4096, 'Z');
    // Declared outside the inner block, so the store choice outlives the world that saves through
    // it, and the folder outlives both.
    const EncryptedPrefs::StoreChoice save(dir / "prefs.sqlite");
    {
        RegisterAllComponents();
        TextManager::ResetForTests();
        engine::ManualClock clock;
        engine::World world(clock);
        GameManager& game = GameContext::Of(world).Boot();
        ASSERT_EQ(game.MessageBoxList().OpenMessageBoxCount(), 1);
        engine::GameObject& box = *game.MessageBoxList().canvasList[0];
        const std::string shown =
            box.GetTransform().Find(MessageBoxes::PATH_TEXT)->GetGameObject().GetComponent<engine::Text>()->text;
        EXPECT_NE(shown.find("prefs.sqlite"), std::string::npos) << "names where the old save was kept: " << shown;
        // The placeholder must have been replaced by the file's name, not shown to the player.
        EXPECT_EQ(shown.find("#STRING#"), std::string::npos);
        EXPECT_EQ(game.ConfigManager->BootCount, 1) << "a fresh save starts";
    }
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TheMenusWalletHeaderIsTheWalletTheRootFinds) {
    // The prefab carries screen components, so their types are registered before it is
    // instantiated.
    RegisterScreenComponents();
    GameManager& game = Boot();
    engine::GameObject* header = world.Instantiate("Prefabs/UI/PlayerInfo");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetComponent<PlayerInfoHeader>(), nullptr);
    // Addresses are compared, so the root must hand out the header's own wallet and not a copy
    // with equal values.
    EXPECT_EQ(game.GetPlayerInfo(), &header->GetComponent<PlayerInfoHeader>()->Wallet());
    EXPECT_TRUE(game.GetPlayerInfo()->IsInit) << "loaded when it woke";
}

}  // namespace
