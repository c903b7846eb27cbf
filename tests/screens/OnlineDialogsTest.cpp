// The top scene's online dialogs against our web service over HTTPS on loopback: presents
// one after another into the wallet, and the version-up dialog's rule and store page.
#include "app/AllComponents.h"
#include "core/BuildConfig.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/DBDataWebServiceClient.h"
#include "game/GameManager.h"
#include "game/GameContext.h"
#include "online/DBDataManager.h"
#include "online/PresentReceipts.h"
#include "presentation/AudioManager.h"
#include "progression/PlayerInfo.h"
#include "screens/CloudBackup/CloudBackupDialogManager.h"
#include "screens/Present/PresentItemDialogManager.h"
#include "screens/VersionUp/VersionUpDialogManager.h"
#include "support/LocalWebService.h"
#include "support/ScopedSaveStore.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::LocalWebService;
using testing_support::TestCertificates;

// Runs the present and version-up dialogs in a world whose web client talks to a LocalWebService
// owned by the fixture. Tests put data straight into service.store, act through the dialog's
// buttons and then compare the wallet, the save and the service's own records. The game, wallet
// and dialog pointers refer to things reached through the world and are filled anew by SetUp for
// each test.
class OnlineDialogsTest : public testing_support::WorldFixture {
protected:
    // Runs once per test suite rather than per test; CloudBackupDialogTest inherits it, so it runs
    // again for that suite.
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::AudioDevice::Open(true)) << engine::AudioDevice::LastError();
        RegisterAllComponents();
    }
    void SetUp() override {
        world.MakeCurrent();
        TextManager::ResetForTests();
        // The address and the test certificate authority are set before the boot, so that requests
        // made from then on go to the local service and its certificate is accepted.
        DBDataManager::Settings(world) = DBDataManager::ServiceSettings::At(service.Url(), TestCertificates::Get().caFile);
        game = &GameContext::Of(world).Boot();
        // This must be the ID that AddUser and AddPresent use, or the service would have no
        // presents for the player.
        game->ConfigManager->UserID = "424242424242424";
        game->ConfigManager->DeviceSecret = std::string(64, '4');
        service.store.AddUser("424242424242424", 0);  // the device's secret claims it at its first request
        // The game's player info comes with this prefab. It is made before the present dialog, and
        // the check after the frame stops the set-up if the game still has none.
        wallet = world.Instantiate("Prefabs/UI/PlayerInfo");
        ASSERT_NE(wallet, nullptr);
        Frame();
        ASSERT_NE(game->GetPlayerInfo(), nullptr);
        presents = world.Instantiate("Prefabs/Screens/PresentItemDialog")->GetComponent<PresentItemDialogManager>();
        Frame();
    }
    void TearDown() override {
        // The web client is destroyed while the service is still running, since the fixture's
        // members are destroyed only after TearDown. In() may return null, in which case there is
        // nothing to take down.
        if (DBDataManager* web = DBDataManager::In(world)) world.Destroy(web->GetGameObject());
        Frame();
    }
    bool DialogOpen() const { return presents->canvasPresentItemDialog->ActiveInHierarchy(); }
    // Closes the topmost message box with its close button.
    void CloseMessageBox() {
        auto& boxes = game->MessageBoxList();
        ASSERT_GT(boxes.OpenMessageBoxCount(), 0);
        // The back of the list is the newest box, the one lying on top.
        engine::GameObject& box = *boxes.canvasList.back();
        box.GetTransform().Find(MessageBoxes::PATH_BUTTON_CLOSE)->GetGameObject().GetComponent<engine::Button>()->Press();
        RunFor(0.5f);
    }
    // Returns the ID the store gave the present; the first field is left empty for it. In these
    // tests "00200" is gold, "00100" is gasoline and "00300" is a kind the dialog does not know.
    // Each "#BR#" in a message becomes a line break on screen.
    std::string AddPresent(const char* item, int count, const char* en = "Thanks!#BR#Drive safe", const char* ja = "ありがとう#BR#安全運転で") {
        return service.store.AddPresent({"", "424242424242424", item, count, en, ja, 1'700'000'000});
    }

    // Declared before the service, so it is built first and destroyed last: the save store is in
    // place for the service's whole life.
    testing_support::ScopedSaveStore store;
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
    GameManager* game = nullptr;
    engine::GameObject* wallet = nullptr;
    PresentItemDialogManager* presents = nullptr;
};

// Follows two presents through the whole chain: ask, show, credit, save, receipt, then the next
// one. They are handed out in the order they were added, gold before gasoline.
TEST_F(OnlineDialogsTest, PresentsComeOneAfterAnotherIntoTheWallet) {
    PlayerInfo& info = *game->GetPlayerInfo();
    info.Gold = 100;
    info.Stamina = 15;
    // Saved so that the store starts from the same 100 gold as the wallet in memory.
    info.SavePlayerInfo();
    const std::string gold = AddPresent("00200", 1500);
    AddPresent("00100", 10);

    presents->CheckPresentAndShowPresentItemDialog();
    ASSERT_TRUE(RunUntilAnswered([&] { return DialogOpen(); }));
    EXPECT_EQ(presents->textItemCount->text, "x 1,500");
    EXPECT_EQ(presents->textItemName->text, TextManager::Get(TextManager::KEY::CAPTION_GOLD));
    EXPECT_EQ(presents->textMessage->text, "Thanks!\nDrive safe");
    EXPECT_EQ(presents->textRegistDateTime->text.size(), 10u) << "yyyy/MM/dd";

    presents->buttonGetItem->Press();
    ASSERT_TRUE(RunUntilAnswered([&] { return game->MessageBoxList().OpenMessageBoxCount() == 1; }));
    // 100 gold held plus the present's 1,500.
    EXPECT_EQ(info.Gold, 1600);
    // A second PlayerInfo reads the save store, so this proves that the credit was written and not
    // merely added in memory.
    PlayerInfo saved;
    saved.LoadPlayerInfo();
    EXPECT_EQ(saved.Gold, 1600) << "credited and saved";
    // The receipt travels separately from the credit, so the service may still name the gold as
    // next until nothing is pending. The gasoline is still waiting there, which is why NextPresent
    // has something to return below.
    ASSERT_TRUE(RunUntilAnswered([&] { return PresentReceipts::Pending().empty(); })) << "the receipt goes through";
    EXPECT_NE(service.store.NextPresent("424242424242424")->presentId, gold) << "the service knows it was received";

    CloseMessageBox();
    // Checking for gasoline as well as an open dialog makes sure that the wait ends on the second
    // present, not on the first.
    ASSERT_TRUE(RunUntilAnswered([&] { return DialogOpen() && presents->Shown() && presents->Shown()->IsGasoline(); }))
        << "the next present opens by itself";
    info.Stamina = 15;  // the refill may have added a point meanwhile
    presents->buttonGetItem->Press();
    ASSERT_TRUE(RunUntilAnswered([&] { return game->MessageBoxList().OpenMessageBoxCount() == 1; }));
    // 15 plus the present's 10; a credit held at the cap would stop short of 25.
    EXPECT_EQ(info.Stamina, 25) << "presents lift stamina over the cap";
    CloseMessageBox();
    // Gives the dialog time to come up again if either present were handed out twice.
    RunFor(1.0f);
    EXPECT_FALSE(DialogOpen()) << "nothing more waiting";
}

TEST_F(OnlineDialogsTest, JapaneseShowsTheJapaneseMessage) {
    // Replaces the language after the set-up's boot. The present carries both messages, so the
    // text shown tells which one the dialog picked.
    TextManager::Init(TextManager::LANGUAGE::JAPANESE);
    AddPresent("00100", 3);
    presents->CheckPresentAndShowPresentItemDialog();
    ASSERT_TRUE(RunUntilAnswered([&] { return DialogOpen(); }));
    EXPECT_EQ(presents->textMessage->text, "ありがとう\n安全運転で");
}

TEST_F(OnlineDialogsTest, NothingIsAskedWithoutAUserIdAndUnknownKindsAreNotShown) {
    AddPresent("00300", 5);
    game->ConfigManager->UserID = "";
    presents->CheckPresentAndShowPresentItemDialog();
    // Read right after the call, with no frame in between, so a request that was sent could not
    // have been answered and gone unnoticed.
    EXPECT_EQ(DBDataManager::In(world)->RequestsInFlight(), 0u);
    game->ConfigManager->UserID = "424242424242424";
    presents->CheckPresentAndShowPresentItemDialog();
    // While the answer is awaited the world says it waits on the outside (a fast run then
    // keeps real time), and only then.
    EXPECT_GT(DBDataManager::In(world)->RequestsInFlight(), 0u);
    EXPECT_TRUE(world.WaitsOnOutside());
    // The condition is evaluated on every poll, so the flag is compared with the request count all
    // the way through the wait: true with one in flight, false at zero.
    ASSERT_TRUE(RunUntilAnswered([&] {
        EXPECT_EQ(world.WaitsOnOutside(), DBDataManager::In(world)->RequestsInFlight() > 0);
        return DBDataManager::In(world)->RequestsInFlight() == 0;
    }));
    EXPECT_FALSE(world.WaitsOnOutside());
    // The answer has arrived by now; this leaves time for a dialog to open, so that its absence
    // means the unknown kind was refused.
    RunFor(0.5f);
    EXPECT_FALSE(DialogOpen());
    // The test never sets stamina, so 20 is the starting value: the present's count of 5 was not
    // credited.
    EXPECT_EQ(game->GetPlayerInfo()->Stamina, 20);
}

// Adds the cloud backup dialog and a service-backed source of user IDs to the online set-up. Tests
// clear UserID when they want the path of a player who is not registered yet.
class CloudBackupDialogTest : public OnlineDialogsTest {
protected:
    void SetUp() override {
        OnlineDialogsTest::SetUp();
        // User IDs are asked of the service as the game binary wires it (after the boot, whose own
        // request would otherwise race the test's).
        GameContext::Of(world).UseWebService(std::make_shared<DBDataWebServiceClient>(world));
        backup = world.Instantiate("Prefabs/Screens/CloudBackupDialog")->GetComponent<CloudBackupDialogManager>();
        Frame();
    }
    // Gives an empty string both when no box is open and when the top one has no text object, so
    // tests can poll it until a message appears.
    std::string TopMessage() {
        auto& boxes = game->MessageBoxList();
        if (boxes.OpenMessageBoxCount() == 0) return "";
        engine::Transform* text = boxes.canvasList.back()->GetTransform().Find(MessageBoxes::PATH_TEXT);
        return text ? text->GetGameObject().GetComponent<engine::Text>()->text : "";
    }
    void AnswerYes() {
        // The yes/no question is reached through its own handle, not through canvasList, so
        // TopMessage() and CloseMessageBox() are not the way to answer it.
        engine::GameObject* question = game->MessageBoxList().canvasMessageBoxYesNo.Get();
        ASSERT_NE(question, nullptr);
        question->GetTransform().Find(MessageBoxes::PATH_BUTTON_YES)->GetGameObject().GetComponent<engine::Button>()->Press();
        Frame();
    }
    CloudBackupDialogManager* backup = nullptr;
};

TEST_F(CloudBackupDialogTest, WithoutAUserIdTheDatesSayConnectingAndNothingIsAsked) {
    game->ConfigManager->UserID = "";
    backup->ShowDialog();
    EXPECT_EQ(DBDataManager::In(world)->RequestsInFlight(), 0u);
    const std::string connecting = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_CONNECTING);
    EXPECT_EQ(backup->textCloudDataMakeDate->text, connecting);
    EXPECT_EQ(backup->textCloudDataLastRestoreDate->text, connecting);
    EXPECT_TRUE(backup->imageMenu->ActiveSelf());
    EXPECT_FALSE(backup->imageRestore->ActiveSelf());
    // 7 is no page of the dialog, and ShowPage refuses it with an exception instead of showing an
    // empty dialog.
    EXPECT_THROW(backup->ShowPage(static_cast<CloudBackupDialogType>(7)), std::invalid_argument);
}

TEST_F(CloudBackupDialogTest, ARestoreWithAnEmptyFieldAsksForTheCodesWithoutAConfirmation) {
    backup->ShowDialog();
    backup->ShowPage(CloudBackupDialogType::Restore);
    // Only the restore ID is filled in; the password stays empty, and one empty field is enough to
    // stop the restore.
    backup->inputFieldRestoreID->SetText("0123456789");
    backup->buttonRestoreGameData->Press();
    EXPECT_EQ(TopMessage(), TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_ERROR_REQUIRE_RESTORE_ID_CODE));
    // A single box means that the error stands alone, with nothing else opened over or under it.
    EXPECT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 1);
}

// One press leads to two steps: with an empty UserID the dialog first registers the player, then
// uploads the save under the new ID, and finally shows the restore ID and password.
TEST_F(CloudBackupDialogTest, AnUploadWithoutAUserIdRegistersOneFirstAndANeverRestoredBackupShowsOnlyItsDate) {
    game->ConfigManager->UserID = "";
    backup->ShowDialog();
    backup->ShowPage(CloudBackupDialogType::CloudBackup);
    backup->buttonSaveBackup->Press();
    AnswerYes();
    EXPECT_TRUE(RunUntilAnswered([&] { return backup->imageConnectEffect->ActiveSelf(); }))
        << "the indicator shows while the requests are out";
    ASSERT_TRUE(RunUntilAnswered([&] { return backup->imageBackupDataInfoDialog->ActiveSelf(); }));
    EXPECT_FALSE(backup->imageConnectEffect->ActiveSelf());
    // Read after the wait, because the configuration gets its ID only once the registration has
    // been answered.
    const std::string userID = game->ConfigManager->UserID;
    EXPECT_EQ(userID.size(), 15u);
    EXPECT_TRUE(service.store.UserExists(userID));
    // Looks the backup up by the ID shown on screen, which ties what the player is told to what
    // the service stored.
    const auto stored = service.store.BackupByRestoreId(backup->textBackupDataInfoRestoreID->text);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->password, backup->textBackupDataInfoRestorePassword->text);
    EXPECT_EQ(stored->userId, userID);
    // The dates are filled in by a later answer; a slash is the sign that a date has replaced the
    // connecting text.
    ASSERT_TRUE(RunUntilAnswered([&] { return backup->textCloudDataMakeDate->text.find('/') != std::string::npos; }));
    EXPECT_EQ(backup->textCloudDataLastRestoreDate->text, "") << "never restored";
}

TEST_F(CloudBackupDialogTest, AFailedRegistrationSaysSoAndUploadsNothing) {
    game->ConfigManager->UserID = "";
    // Stopped before the dialog opens. With no user ID opening asks nothing, so the registration
    // is the first request to fail and the upload is never reached.
    service.server.Stop();
    backup->ShowDialog();
    backup->ShowPage(CloudBackupDialogType::CloudBackup);
    backup->buttonSaveBackup->Press();
    AnswerYes();
    ASSERT_TRUE(RunUntilAnswered([&] { return !TopMessage().empty(); }));
    EXPECT_EQ(TopMessage(), TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_MAKE_USER_ID_FAIL));
    EXPECT_FALSE(backup->imageConnectEffect->ActiveSelf());
    EXPECT_FALSE(backup->imageBackupDataInfoDialog->ActiveSelf());
}

TEST(VersionUpRule, OnlyTheMinimumVersionCountsAndDotsAreJustRemoved) {
    // Without its dots "1.0.9" is 109, which is below 110. A version equal to the minimum, 109
    // against 109, is not outdated.
    EXPECT_TRUE(VersionUpDialogManager::IsOutdated(MarroUtil::GetApplicationVersion("1.0.9"), 110));
    EXPECT_FALSE(VersionUpDialogManager::IsOutdated(MarroUtil::GetApplicationVersion("1.0.9"), 109));
    EXPECT_FALSE(VersionUpDialogManager::IsOutdated(MarroUtil::GetApplicationVersion("1.0.10"), 110));
    // Plain whole numbers are compared, so the count of digits matters: "1.0.10" becomes 1010 and
    // passes a minimum of 110, while "1.1.0" becomes 110 and falls below 1010.
    EXPECT_TRUE(VersionUpDialogManager::IsOutdated(MarroUtil::GetApplicationVersion("1.1.0"), 1010));
    EXPECT_FALSE(VersionUpDialogManager::IsOutdated(100, 0)) << "a failed check answers 0";
}

TEST_F(OnlineDialogsTest, VersionUpButtonOpensTheStorePageAndTheDialogStays) {
    std::vector<std::string> opened;
    // The opener stands in for the browser and holds a reference to the local `opened`.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* dialog = world.Instantiate("Prefabs/Screens/VersionUpDialog")->GetComponent<VersionUpDialogManager>();
    Frame();
    dialog->ShowDialog();
    RunFor(0.5f);
    dialog->buttonUpdate->Press();
    dialog->buttonUpdate->Press();
    // Cleared before the first ASSERT, which could leave the test early and keep an opener that
    // refers to a dead vector.
    engine::Application::SetUrlOpener({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], MarroUtil::GetStoreURL());
    // The store address is a template; its placeholder must have been replaced by the configured
    // app ID.
    EXPECT_EQ(opened[0].find("#APP_ID#"), std::string::npos);
    EXPECT_NE(opened[0].find(std::string(GetBuildConfig().appId)), std::string::npos);
    EXPECT_TRUE(dialog->canvasVersionUpDialog->ActiveInHierarchy());
}

}  // namespace
