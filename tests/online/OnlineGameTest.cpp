// The built game against our web service on loopback: what a player's first starts do online.
#include "core/BuildConfig.h"
#include "support/FileText.h"
#include "support/KilledChild.h"
#include "support/LocalWebService.h"
#include "support/RunFixtures.h"
#include "support/StandInWebService.h"

#include "engine/crypto/Base64.h"
#include "online/WebAnswerRecords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using testing_support::LocalWebService;
using testing_support::StandInService;
using testing_support::TestCertificates;

using testing_support::ReadFile;

class OnlineGameTest : public ::testing::Test {
protected:
    // Starts the game headless on the save folder for a few seconds of frames, pointed at the service.
    int Start(const std::string& extra = "") {
        const std::string command = "'" DEADSHIFT_GAME "' --headless --fast --seconds 4 --save-dir '" + (dir / "save").string() +
                                    "' --web-api " + service.Url() + " --ca-file '" + TestCertificates::Get().caFile.string() +
                                    "' " + extra + " > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Plays a script on the save folder, the game pointed at the service; the exit code.
    int Play(const std::string& script, const std::string& url = "", const std::string& extra = "") {
        std::ofstream(dir / "play.play") << script;
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                    (dir / "save").string() + "' --web-api " + (url.empty() ? service.Url() : url) + " --ca-file '" +
                                    TestCertificates::Get().caFile.string() + "' " + extra + " --play-script play.play > out.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Plays a script as Play does, in real time, and kills the game (SIGKILL) the moment its
    // output holds `line`: true when it was killed there.
    bool PlayAndKillWhen(const std::string& script, const std::string& line) {
        std::ofstream(dir / "play.play") << script;
        const std::string command = "cd '" + dir.Path().string() + "' && exec '" DEADSHIFT_GAME "' --headless --save-dir '" +
                                    (dir / "save").string() + "' --web-api " + service.Url() + " --ca-file '" +
                                    TestCertificates::Get().caFile.string() + "' --play-script play.play > out.txt 2>&1";
        return testing_support::KillWhenPrinted(command, dir / "out.txt", line);
    }
    // Starts from the save of a returning player (the menu, no story), registered with the service.
    void ReturningPlayer(const std::string& userID) {
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(DEADSHIFT_RETURNING_PLAYER_SAVE, dir / "save" / "prefs.sqlite");
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' set PKEY_USER_ID " + userID;
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(service.store.AddUser(userID, 0));
    }
    // Every entry of the save as the save tool lists it, KEY<TAB>VALUE a line.
    std::map<std::string, std::string> SaveEntries() {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' list > '" + (dir / "list.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::map<std::string, std::string> entries;
        std::istringstream lines(ReadFile(dir / "list.txt"));
        for (std::string line; std::getline(lines, line);) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos) entries[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return entries;
    }
    void SetSaved(const std::string& key, const std::string& value) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' set " + key + " " + value;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string Saved(const std::string& key) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' get " + key + " > '" + (dir / "value.txt").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) return "";
        std::string value = ReadFile(dir / "value.txt");
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        return value;
    }

    // Declared before the service, so it is created first and removed last.
    testing_support::TempDir dir{"online-game"};
    // Screenshots of the online screens are kept in the build tree for a look.
    void KeepScreenshots(const std::string& prefix) {
        // This path is relative to the test program's own working directory. The cd in the game
        // commands affects just their shells. The prefix keeps pictures of different suites apart,
        // and a later run overwrites the earlier ones.
        std::filesystem::create_directories("screenshots");
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), "screenshots/" + prefix + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    // The service gets its request signature from the build configuration instead of a copy
    // written here, so the test follows a change of that setting.
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
};

// No save is prepared, so the first start is that of a brand new player.
TEST_F(OnlineGameTest, FirstStartRegistersAUserIdTheServiceKnowsAndLaterStartsKeepIt) {
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    const std::string userID = Saved("PKEY_USER_ID");
    ASSERT_EQ(userID.size(), 15u) << ReadFile(dir / "out.txt");
    EXPECT_TRUE(service.store.UserExists(userID));

    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), userID);
    // An unchanged ID alone would also fit a second start that did nothing; a count of 2 shows
    // that both starts ran on this save.
    EXPECT_EQ(Saved("BOOT_COUNT"), "2");
}

TEST_F(OnlineGameTest, WithoutTheServiceTheGamePlaysOnAndAsksAgainNextStart) {
    // Stopped before the first start, so the game gets no answer at any point, yet must still exit
    // with 0.
    service.server.Stop();
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), "");
    EXPECT_EQ(Saved("BOOT_COUNT"), "1");
}

TEST_F(OnlineGameTest, TwoPresentsAreReceivedOneAfterTheOtherAndDoNotComeBack) {
    ReturningPlayer("100200300400500");
    const std::string saved = Saved("PREFS_KEY_PLAYER_GOLD");
    const int goldBefore = saved.empty() ? 100 : std::stoi(saved);  // a wallet never saved starts at 100
    // The order matters: the script below expects the 1,500 first and the 10 second.
    service.store.AddPresent({"", "100200300400500", "00200", 1500, "Happy holidays!#BR#From the studio", "よい休日を", 0});
    service.store.AddPresent({"", "100200300400500", "00100", 10, "Fuel for the road", "燃料をどうぞ", 0});
    ASSERT_EQ(Play(R"(wait-scene TopScene
wait-object CanvasPresentItemDialog/ImageBG/ImageDialog/ButtonGetItem
wait 0.5
expect-text TextItemCount "x 1,500"
screenshot present_gold.png
click ButtonGetItem
wait-object CanvasMessageBox
wait 0.5
click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose
wait-gone CanvasMessageBox
wait 1
wait-object CanvasPresentItemDialog/ImageBG/ImageDialog/ButtonGetItem
wait 0.5
expect-text TextItemCount "x 10"
click ButtonGetItem
wait-object CanvasMessageBox
wait 0.5
click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose
wait 2
wait-gone CanvasPresentItemDialog
quit
)"), 0) << ReadFile(dir / "out.txt");
    // With a wallet that was never saved this is 100 + 1500 = 1600. The exact match also shows
    // that the gold was added once and that the second present's 10 did not go into it.
    EXPECT_EQ(std::stoi(Saved("PREFS_KEY_PLAYER_GOLD")), goldBefore + 1500);
    EXPECT_FALSE(service.store.NextPresent("100200300400500").has_value());
    // The start also reported the login, once the menu's wallet had loaded, with the backup text.
    const auto login = service.store.LastLoginData("100200300400500");
    // Stops the test here when there is no login data, since the next line dereferences the
    // optional.
    ASSERT_TRUE(login.has_value());
    EXPECT_FALSE(login->empty());
    KeepScreenshots("online_");
    // A restart finds nothing waiting: the menu stays uncovered.
    ASSERT_EQ(Play("wait-scene TopScene\nwait 3\nwait-gone CanvasPresentItemDialog 0.1\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
}

TEST_F(OnlineGameTest, APresentWithAnEndlessWordShowsItCutAndIsStillReceived) {
    // One word of 4,000 letters: the menu stays responsive, the message is cut to what the
    // dialog can show, and the gold still arrives.
    ReturningPlayer("100200300400502");
    const std::string saved = Saved("PREFS_KEY_PLAYER_GOLD");
    const int goldBefore = saved.empty() ? 100 : std::stoi(saved);
    service.store.AddPresent({"", "100200300400502", "00200", 700, std::string(4000, 'W'), "よい休日を", 0});
    ASSERT_EQ(Play("wait-scene TopScene\n"
                   "wait-object CanvasPresentItemDialog/ImageBG/ImageDialog/ButtonGetItem\n"
                   "wait 0.5\n"
                   "expect-text TextMessage \"" + std::string(MAX_PRESENT_MESSAGE_CHARS, 'W') + "…\"\n"
                   "screenshot present_long_word.png\n"
                   "click ButtonGetItem\n"
                   "wait-object CanvasMessageBox\n"
                   "wait 0.5\n"
                   "click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\n"
                   "wait 2\n"
                   "wait-gone CanvasPresentItemDialog\n"
                   "quit\n"), 0)
        << ReadFile(dir / "out.txt");
    EXPECT_EQ(std::stoi(Saved("PREFS_KEY_PLAYER_GOLD")), goldBefore + 700);
    KeepScreenshots("online_");
}

TEST_F(OnlineGameTest, AMinimumVersionAboveTheGamesCoversTheMenu) {
    ReturningPlayer("100200300400501");
    service.store.SetVersion({99999, 99999});
    ASSERT_EQ(Play(R"(wait-scene TopScene
wait-object CanvasVersionUpDialog/ImageBG/ImageDialog/ButtonUpdate
wait 0.5
screenshot version_up.png
quit
)"), 0) << ReadFile(dir / "out.txt");
    KeepScreenshots("online_");
    service.store.SetVersion({100, 100});
    // Same save, lower minimum: the dialog must not be remembered from the start before. The two
    // seconds give the service's answer time to arrive, as a check made at once could pass before
    // the dialog had a chance to open.
    ASSERT_EQ(Play("wait-scene TopScene\nwait 2\nwait-gone CanvasVersionUpDialog 0.1\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
}

// Leads from the menu to the open backup panel. It has to come first in a script, and its last
// line end lets the caller append the next step directly.
constexpr const char* OPEN_CLOUD_BACKUP = R"(wait-scene TopScene
wait 1
click ButtonConfig
wait-object CanvasOptionDialog/ImageBG/ImageDialog/ButtonCloudBackup
wait 0.5
click ButtonCloudBackup
wait-object CanvasCloudBackupDialog/ImageBG/ImageMenu/ButtonGoToCloudBackup
wait 0.5
)";

// Goes after the step that opens the question, and that step must end with a line end.
constexpr const char* ANSWER_YES = R"(wait-object CanvasMessageBoxYesNo
wait 0.5
click CanvasMessageBoxYesNo/ImageBG/ImageDialog/ButtonYes
)";

TEST_F(OnlineGameTest, BackupOnOneDeviceRestoresOnAnotherOnceEightHoursHavePassed) {
    // The first device: a player with progress of their own backs up and reads the codes off the panel.
    ReturningPlayer("700800900100200");
    SetSaved("PREFS_KEY_PLAYER_GOLD", "4321");
    ASSERT_EQ(Play(std::string(OPEN_CLOUD_BACKUP) + R"(click ButtonGoToCloudBackup
wait 0.5
click ButtonSaveBackup
)" + ANSWER_YES + R"(wait-object CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/ButtonClose
wait 0.5
print-text CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/TextRestoreID
print-text CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/TextRestorePassword
screenshot backup_done.png
quit
)"), 0) << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    std::smatch rid, pw;
    ASSERT_TRUE(std::regex_search(out, rid, std::regex("TextRestoreID\t([0-9]{10})"))) << out;
    ASSERT_TRUE(std::regex_search(out, pw, std::regex("TextRestorePassword\t([0-9]{5})"))) << out;
    const auto first = SaveEntries();
    std::filesystem::copy(dir / "save", dir / "first-save", std::filesystem::copy_options::recursive);

    // The second device: a player without progress types the codes in.
    std::filesystem::remove_all(dir / "save");
    std::filesystem::create_directories(dir / "save");
    std::filesystem::copy_file(DEADSHIFT_RETURNING_PLAYER_SAVE, dir / "save" / "prefs.sqlite");
    const std::string restore = std::string(OPEN_CLOUD_BACKUP) + "click ButtonGoToRestore\nwait 0.5\ntype InputFieldRestoreID " +
                                rid[1].str() + "\ntype InputFieldRestorePassword " + pw[1].str() +
                                "\nclick ButtonRestoreGameData\n" + ANSWER_YES +
                                "wait-object CanvasMessageBox\nwait 0.5\nprint-text CanvasMessageBox/ImageBG/ImageDialog/Text\n"
                                "screenshot restore_answer.png\nquit\n";
    ASSERT_EQ(Play(restore), 0) << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("can't be restored yet"), std::string::npos) << ReadFile(dir / "out.txt");
    EXPECT_NE(Saved("PREFS_KEY_PLAYER_GOLD"), "4321") << "refused before eight hours: nothing changed";

    service.PassHours(9);
    ASSERT_EQ(Play(restore), 0) << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("Your game data has been restored!"), std::string::npos)
        << ReadFile(dir / "out.txt");
    const auto second = SaveEntries();
    EXPECT_EQ(second.at("PKEY_USER_ID"), "700800900100200") << "the device takes over the backup owner's identity";
    int compared = 0;
    for (const auto& [key, value] : first) {
        if (key.rfind("PREFS_KEY_", 0) != 0 || key == "PREFS_KEY_HAS_RESTORE_DATA") continue;
        ASSERT_TRUE(second.count(key)) << key;
        EXPECT_EQ(second.at(key), value) << key;
        ++compared;
    }
    EXPECT_EQ(second.at("PREFS_KEY_PLAYER_GOLD"), "4321");
    EXPECT_GT(compared, 0);
    // The whole backup was written: the vehicle and stage records are in the save now.
    auto has = [&](const std::string& prefix) {
        return std::any_of(second.begin(), second.end(), [&](const auto& entry) { return entry.first.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("PREFS_KEY_VEHICLE_"));
    EXPECT_TRUE(has("PREFS_KEY_STAGE_"));
    EXPECT_EQ(service.store.BackupByRestoreId(rid[1].str())->restoreCount, 1);

    // The first device starts again: its ID lives on the second device now, and it says so,
    // keeps its own save and takes a new ID.
    std::filesystem::remove_all(dir / "save");
    std::filesystem::copy(dir / "first-save", dir / "save", std::filesystem::copy_options::recursive);
    ASSERT_EQ(Play("wait-scene TopScene\nwait-object CanvasMessageBox 15\nwait 0.5\n"
                   "print-text CanvasMessageBox/ImageBG/ImageDialog/Text\nscreenshot moved_away.png\n"
                   "click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait-gone CanvasMessageBox\nwait 2\nquit\n"),
              0) << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("Your game data was restored on another"), std::string::npos) << ReadFile(dir / "out.txt");
    const std::string newID = Saved("PKEY_USER_ID");
    EXPECT_EQ(newID.size(), 15u);
    EXPECT_NE(newID, "700800900100200");
    EXPECT_EQ(Saved("IS_SAVE_MOVED_AWAY"), "False") << "told once the player closed the message";
    EXPECT_EQ(Saved("PREFS_KEY_PLAYER_GOLD"), "4321") << "the old device keeps its own save";
    KeepScreenshots("online_");
}

// The kill may land before or after the restore is written, and both results are accepted. What
// must not appear is a mixture, such as the owner's ID beside the second device's gold.
TEST_F(OnlineGameTest, ARestoreKilledAsItAnswersLeavesTheOldSaveOrTheWholeBackupAndTheGameStarts) {
    ReturningPlayer("700800900100300");
    SetSaved("PREFS_KEY_PLAYER_GOLD", "4321");
    ASSERT_EQ(Play(std::string(OPEN_CLOUD_BACKUP) + "click ButtonGoToCloudBackup\nwait 0.5\nclick ButtonSaveBackup\n" +
                   ANSWER_YES + "wait-object CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/ButtonClose\nwait 0.5\n"
                   "print-text CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/TextRestoreID\n"
                   "print-text CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/TextRestorePassword\nquit\n"),
              0) << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    std::smatch rid, pw;
    ASSERT_TRUE(std::regex_search(out, rid, std::regex("TextRestoreID\t([0-9]{10})"))) << out;
    ASSERT_TRUE(std::regex_search(out, pw, std::regex("TextRestorePassword\t([0-9]{5})"))) << out;
    const auto backedUp = SaveEntries();
    // Done before the restore, so that the service would accept it and the kill interrupts a
    // restore that can succeed.
    service.PassHours(9);

    // The second device says yes to the restore and is killed at once, in real time: while
    // the answer is on its way, or just after it was written.
    std::filesystem::remove_all(dir / "save");
    std::filesystem::create_directories(dir / "save");
    std::filesystem::copy_file(DEADSHIFT_RETURNING_PLAYER_SAVE, dir / "save" / "prefs.sqlite");
    // This ID differs from the backup owner's 700800900100300, so the ID found after the kill
    // tells which of the two saves is there.
    SetSaved("PKEY_USER_ID", "700800900100399");
    // Read after the ID was set, so it is the exact state the device had before the restore.
    const auto own = SaveEntries();
    // The print-text step right after the Yes click is the signal for the kill. The long wait
    // behind it keeps the game running, so it cannot end by itself before the kill arrives.
    ASSERT_TRUE(PlayAndKillWhen(std::string(OPEN_CLOUD_BACKUP) + "click ButtonGoToRestore\nwait 0.5\ntype InputFieldRestoreID " +
                                    rid[1].str() + "\ntype InputFieldRestorePassword " + pw[1].str() +
                                    "\nclick ButtonRestoreGameData\n" + ANSWER_YES +
                                    "print-text CanvasCloudBackupDialog/ImageBG/ImageRestore/TextRestoreIDTitle\nwait 600\n",
                                "TextRestoreIDTitle\t"))
        << ReadFile(dir / "out.txt");

    const auto after = SaveEntries();
    const bool restored = after.at("PKEY_USER_ID") == "700800900100300";
    std::cout << "[ killed at ] " << (restored ? "the restore written" : "the restore not yet written") << "\n";
    // The ID picks the reference and the other entries must agree with it. If the owner's ID is
    // there, gold of 100 fails against the backed-up 4321.
    for (const auto& [key, value] : restored ? backedUp : own) {
        if (key.rfind("PREFS_KEY_", 0) != 0 || key == "PREFS_KEY_HAS_RESTORE_DATA") continue;
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after.at(key), value) << key << (restored ? ": the whole backup" : ": the device's own save, untouched");
    }

    // The game starts again, on the save the kill left, and the menu shows its gold.
    ASSERT_EQ(Play("wait-scene TopScene\nwait-gone CanvasTop/ImageInitScreen\nwait 1\nprint-text PlayerInfo/ImageBG/TextGold\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
    // The menu shows gold with group separators, so 4321 is looked for as 4,321; the device's own
    // wallet shows 100.
    EXPECT_NE(ReadFile(dir / "out.txt").find("TextGold\t" + std::string(restored ? "4,321" : "100")), std::string::npos)
        << ReadFile(dir / "out.txt");
}

TEST_F(OnlineGameTest, LoadFromCloudOnTheSameDeviceBringsTheOwnBackupBackWithTheDeviceSecret) {
    ReturningPlayer("700800900100500");
    SetSaved("PREFS_KEY_PLAYER_GOLD", "4321");
    ASSERT_EQ(Play(std::string(OPEN_CLOUD_BACKUP) + "click ButtonGoToCloudBackup\nwait 0.5\nclick ButtonSaveBackup\n" +
                   ANSWER_YES + "wait-object CanvasCloudBackupDialog/ImageBG/ImageBackupDataInfoDialog/ButtonClose\nquit\n"),
              0) << ReadFile(dir / "out.txt");
    const std::string secret = Saved("PKEY_DEVICE_SECRET");
    EXPECT_EQ(secret.size(), 64u) << "an old save's ID got a secret, which the service now holds";
    SetSaved("PREFS_KEY_PLAYER_GOLD", "5");  // played on and spent it
    service.PassHours(9);
    ASSERT_EQ(Play(std::string(OPEN_CLOUD_BACKUP) + "click ButtonGoToCloudBackup\nwait 1\n"
                   "print-text CanvasCloudBackupDialog/ImageBG/ImageCloudBackup/TextCloudDataMakeDate\n"
                   "click ButtonLoadBackup\n" + ANSWER_YES +
                   "wait-object CanvasMessageBox\nwait 0.5\nprint-text CanvasMessageBox/ImageBG/ImageDialog/Text\n"
                   "screenshot load_from_cloud.png\nclick CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait 1\n"
                   "print-text PlayerInfo/ImageBG/TextGold\nquit\n"),
              0) << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Your game data has been restored!"), std::string::npos) << out;
    EXPECT_NE(out.find("TextGold\t4,321"), std::string::npos) << out;
    EXPECT_EQ(Saved("PREFS_KEY_PLAYER_GOLD"), "4321");
    EXPECT_EQ(Saved("PKEY_USER_ID"), "700800900100500");
    EXPECT_EQ(Saved("PKEY_DEVICE_SECRET"), secret) << "the same device keeps its secret";
    EXPECT_EQ(service.store.NewestBackupOfUser("700800900100500")->restoreCount, 1) << "counted through the secret";
    KeepScreenshots("online_");
}

// Our service behind a stand-in that never gets a receipt's answer (mode 8) back to the game.
StandInService ReceiptsFail(webservice::WebApi& api) {
    return StandInService([&api](const std::string&, const httplib::Request& request, httplib::Response& response) {
        const auto form = webservice::ParseForm(request.body);
        if (form.count("mode") && form.at("mode") == "8") {
            response.status = 503;
            return;
        }
        response.set_content(api.Answer(form, request.remote_addr), "text/plain");
    });
}

TEST_F(OnlineGameTest, WhileReceiptsFailThePresentDialogClosesAndTheReceiptGoesAtTheNextStart) {
    ReturningPlayer("100200300400600");
    const std::string saved = Saved("PREFS_KEY_PLAYER_GOLD");
    const int goldBefore = saved.empty() ? 100 : std::stoi(saved);
    service.store.AddPresent({"", "100200300400600", "00200", 1500, "Happy holidays!", "よい休日を", 0});
    {
        StandInService failing = ReceiptsFail(service.api);
        ASSERT_EQ(Play(R"(wait-scene TopScene
wait-object CanvasPresentItemDialog/ImageBG/ImageDialog/ButtonGetItem
wait 0.5
click ButtonGetItem
wait-object CanvasMessageBox
wait 0.5
print-text CanvasMessageBox/ImageBG/ImageDialog/Text
click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose
wait-gone CanvasMessageBox
wait 2
wait-gone CanvasPresentItemDialog
screenshot present_receipt_failing.png
quit
)", failing.Url()), 0) << ReadFile(dir / "out.txt");
    }
    EXPECT_EQ(std::stoi(Saved("PREFS_KEY_PLAYER_GOLD")), goldBefore + 1500) << "in the wallet at once";
    EXPECT_EQ(Saved("PREFS_KEY_PENDING_PRESENT_RECEIPTS").find("100200300400600:"), 0u) << "its receipt is pending";
    EXPECT_TRUE(service.store.NextPresent("100200300400600").has_value()) << "the service never heard of it";
    KeepScreenshots("online_");
    // The next start, the service reachable: the receipt goes, the present is not shown or paid again.
    ASSERT_EQ(Play("wait-scene TopScene\nwait 4\nwait-gone CanvasPresentItemDialog 0.1\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
    EXPECT_FALSE(service.store.NextPresent("100200300400600").has_value());
    EXPECT_EQ(Saved("PREFS_KEY_PENDING_PRESENT_RECEIPTS"), "");
    EXPECT_EQ(std::stoi(Saved("PREFS_KEY_PLAYER_GOLD")), goldBefore + 1500) << "credited once";
}

// The leaderboard from the menu: another player's run the service verified, the player's own
// best run sent in once the service can take it (not while its verifier is away), and the
// board kept for when the service cannot be reached.
TEST_F(OnlineGameTest, TheLeaderboardShowsVerifiedRunsSendsTheOwnBestWhenItCanAndKeepsTheBoardForOffline) {
    const std::string userID = "424242424242424";
    ReturningPlayer(userID);
    // Two other players, verified by the service before: 17.800 s and 19.250 s.
    for (const auto& [uid, ms] : std::vector<std::pair<std::string, std::int64_t>>{{"777000000000042", 17'800},
                                                                                     {"777000000001234", 19'250}}) {
        webservice::RunSubmission run;
        run.userId = uid;
        run.stageId = "S_001";
        run.difficulty = 0;
        run.vehicleId = "Vehicle_FamilyCar";
        run.claimedMs = ms;
        run.runData = "a run file";
        run.submittedAt = 1'000;
        const auto id = service.store.AddRunSubmission(run);
        ASSERT_TRUE(service.store.RecordVerifiedRun(id, ms, 1'001));
    }
    // The player's own best on this stage, as the race leaves it beside the save: 18.333 s.
    std::filesystem::create_directories(dir / "save" / "runs");
    std::ofstream(dir / "save" / "runs" / "S_001_EASY.run", std::ios::binary)
        << testing_support::RunText(testing_support::HonestRun("S_001", 0, 1100));
    const std::string board = "CanvasLeaderboardDialog/ImageBG/ImageDialog/";
    const std::string look = "wait-scene TopScene\nwait 2\nclick ButtonLeaderboard\nwait 1\n"
                             "print-text " + board + "Rows/Row0/TextPlayer\nprint-text " + board + "Rows/Row0/TextTime\n"
                             "print-text " + board + "Rows/Row1/TextPlayer\nprint-text " + board + "TextYourRank\n"
                             "print-text " + board + "TextStatus\nscreenshot leaderboard.png\n"
                             "click " + board + "ButtonClose\nwait 1\nquit\n";

    // The service's verifier is away: the board shows the others, the own run waits.
    ASSERT_EQ(Play(look), 0) << ReadFile(dir / "out.txt");
    std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Rows/Row0/TextPlayer\tDriver 0042"), std::string::npos) << out;
    EXPECT_NE(out.find("Rows/Row0/TextTime\t17.800"), std::string::npos) << out;
    EXPECT_NE(out.find("Rows/Row1/TextPlayer\tDriver 1234"), std::string::npos) << out;
    EXPECT_NE(out.find("TextYourRank\tNot ranked yet"), std::string::npos) << out;
    EXPECT_NE(out.find("TextStatus\tUpdated just now"), std::string::npos) << out;
    EXPECT_EQ(Saved("PREFS_KEY_SENT_RUNS"), "") << "the busy service did not take the run";
    std::filesystem::rename(dir / "leaderboard.png", dir / "leaderboard_others.png");

    // The verifier is back (the stand-in replay, which finds the run honest): the next start of
    // the menu sends the run in, the service replays and ranks it, and the board shows it.
    ::setenv("DEADSHIFT_STANDIN_CONTENT", "5eed0fc0ffee1234", 1);
    webservice::VerifierSettings settings;
    settings.command = {DEADSHIFT_REPLAY_STANDIN, "--replay", "{run}", "--headless", "--fast"};
    settings.spoolDir = dir / "spool";
    webservice::RunVerifier verifier(service.store, settings, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    service.api.UseVerifier(&verifier);
    ASSERT_EQ(Play("wait-scene TopScene\nwait 3\nquit\n"), 0) << ReadFile(dir / "out.txt");
    ASSERT_TRUE(verifier.WaitIdle(std::chrono::seconds(30)));
    EXPECT_NE(Saved("PREFS_KEY_SENT_RUNS").find("S_001_EASY="), std::string::npos);
    const auto own = service.store.BoardEntryOf("S_001", 0, userID);
    ASSERT_TRUE(own) << "the player's run was ranked";
    EXPECT_EQ(own->timeMs, 18'333);
    EXPECT_EQ(own->rank, 2);
    ASSERT_EQ(Play(look), 0) << ReadFile(dir / "out.txt");
    out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Rows/Row1/TextPlayer\tYOU"), std::string::npos) << out;
    EXPECT_NE(out.find("TextYourRank\tYour rank: 2 of 3\n18.333"), std::string::npos) << out;
    std::filesystem::rename(dir / "leaderboard.png", dir / "leaderboard_ranked.png");

    // Offline: the board kept from the last look, and when it came.
    service.api.UseVerifier(nullptr);
    service.server.Stop();
    ASSERT_EQ(Play(look), 0) << ReadFile(dir / "out.txt");
    out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Rows/Row1/TextPlayer\tYOU"), std::string::npos) << out;
    EXPECT_NE(out.find("TextStatus\tOffline: this board is from 2024-01-01 12:0"), std::string::npos) << out;
    std::filesystem::rename(dir / "leaderboard.png", dir / "leaderboard_offline.png");
    KeepScreenshots("online_");
}

// The whole way of a best run: a race won on the first stage leaves its run file, the menu after
// the result sends it in, the service replays it with the game itself (deadshift --replay) and
// ranks it at the replayed time, and the leaderboard shows it between two other players. The
// same run changed by a cheat is never ranked, and each refusal is kept with its reason.
TEST_F(OnlineGameTest, ARaceWonIsReplayedByTheServiceRankedAndShownAndItsTamperedCopiesAreNot) {
    const std::string userID = "424242424242420";
    ReturningPlayer(userID);
    for (const auto& [uid, ms] : std::vector<std::pair<std::string, std::int64_t>>{{"777000000000042", 17'000},
                                                                                     {"777000000001234", 19'250}}) {
        webservice::RunSubmission run;
        run.userId = uid;
        run.stageId = "S_001";
        run.vehicleId = "Vehicle_FamilyCar";
        run.claimedMs = ms;
        run.runData = "a run file";
        ASSERT_TRUE(service.store.RecordVerifiedRun(service.store.AddRunSubmission(run), ms, 1'001));
    }
    webservice::VerifierSettings settings;
    settings.command = {DEADSHIFT_GAME, "--replay", "{run}", "--headless", "--fast"};
    settings.spoolDir = dir / "spool";
    webservice::RunVerifier verifier(service.store, settings, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    service.api.UseVerifier(&verifier);

    ASSERT_EQ(Play("wait-scene RaceScene\nwait-object CanvasRaceResultDialog/ImageBG/ImageDialog 90\nwait 1\n"
                   "key Return\nwait-scene TopScene 10\nwait 2\nquit\n",
                   "", "--race S_001:EASY --driver perfect"),
              0)
        << ReadFile(dir / "out.txt");
    const auto runFile = dir / "save" / "runs" / "S_001_EASY.run";
    ASSERT_TRUE(std::filesystem::exists(runFile)) << "the new best left its run file";
    ASSERT_TRUE(verifier.WaitIdle(std::chrono::seconds(60)));
    const auto run = runfile::Load(runFile);
    ASSERT_TRUE(run) << run.Error();
    const auto own = service.store.BoardEntryOf("S_001", 0, userID);
    ASSERT_TRUE(own) << "the run was verified and ranked";
    EXPECT_EQ(own->timeMs, std::llround(run.Value().claimedTimeSec * 1000.0));
    EXPECT_EQ(own->rank, 2);
    EXPECT_NE(Saved("PREFS_KEY_SENT_RUNS").find("S_001_EASY="), std::string::npos);

    const std::string board = "CanvasLeaderboardDialog/ImageBG/ImageDialog/";
    ASSERT_EQ(Play("wait-scene TopScene\nwait 2\nclick ButtonLeaderboard\nwait 1\nprint-text " + board +
                   "Rows/Row1/TextPlayer\nprint-text " + board + "Rows/Row1/TextTime\nprint-text " + board +
                   "TextYourRank\nscreenshot leaderboard_raced.png\nquit\n"),
              0)
        << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Rows/Row1/TextPlayer\tYOU"), std::string::npos) << out;
    EXPECT_NE(out.find("Rows/Row1/TextTime\t" + testing_support::Seconds3(run.Value().claimedTimeSec)), std::string::npos)
        << out;
    EXPECT_NE(out.find("TextYourRank\tYour rank: 2 of 3"), std::string::npos) << out;
    KeepScreenshots("online_");

    // A cheat's copies of that run, sent in under another player's ID through the service.
    const std::string cheat = "999000000000999";
    const std::string secret(64, 'c');
    ASSERT_EQ(service.api.Answer({{"mode", "2"}, {"sig", std::string(GetBuildConfig().requestSignature)}, {"v", "2"},
                                  {"uid", cheat}, {"secret", secret}}),
              "1");
    auto changed = [&](auto change) {
        runfile::Run copy = run.Value();
        change(copy);
        return testing_support::RunText(copy);
    };
    const std::string honest = testing_support::RunText(run.Value());
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } tampered[] = {
        {"claimed 1 ms faster", changed([](runfile::Run& r) { r.claimedTimeSec -= 0.001f; }), "replayed to "},
        {"the engine a level higher", changed([](runfile::Run& r) { ++r.levels[0]; }), "replayed to "},
        {"another build's content", changed([](runfile::Run& r) { r.contentHash ^= 1; }),
         "the replay refused the run: "},
        {"a stage this build lacks", changed([](runfile::Run& r) { r.stageID = "S_999"; }), "the replay refused the run: "},
        {"a step of 1/10 s", testing_support::WithStep(run.Value(), 0.1f), "the run file was refused: "},
        {"cut short", honest.substr(0, honest.size() - 5), "the run file was refused: "},
    };
    for (const auto& t : tampered)
        service.api.Answer({{"mode", "11"}, {"sig", std::string(GetBuildConfig().requestSignature)}, {"v", "2"},
                            {"uid", cheat}, {"secret", secret}, {"run", engine::Base64::Encode(t.bytes)}},
                           "10.0.0.9");
    ASSERT_TRUE(verifier.WaitIdle(std::chrono::seconds(60)));
    EXPECT_FALSE(service.store.BoardEntryOf("S_001", 0, cheat)) << "no tampered copy is ranked";
    EXPECT_FALSE(service.store.BoardEntryOf("S_999", 0, cheat));
    const auto refusals = service.store.Refusals(50);
    for (const auto& t : tampered) {
        const bool kept = std::any_of(refusals.begin(), refusals.end(), [&](const auto& r) {
            return r.userId == cheat && r.reason.rfind(t.reason, 0) == 0;
        });
        EXPECT_TRUE(kept) << t.what;
    }
    EXPECT_EQ(refusals.size(), std::size(tampered));

    // Each input moved one frame earlier, each copy from a player of its own. The race counts
    // whole frames, so a move may change nothing (the copy replays to its claim and is as honest
    // as the run); one that changes the race is refused. Either way nothing is ever ranked at a
    // time its own replay did not give.
    int moved = 0;
    for (std::size_t i = 0; i < run.Value().events.size(); ++i) {
        if (run.Value().events[i].frame == 0 || (i > 0 && run.Value().events[i - 1].frame == run.Value().events[i].frame))
            continue;
        runfile::Run copy = run.Value();
        --copy.events[i].frame;
        const std::string uid = "99900000000" + std::to_string(1000 + i);
        const std::string sig(GetBuildConfig().requestSignature);
        ASSERT_EQ(service.api.Answer({{"mode", "2"}, {"sig", sig}, {"v", "2"}, {"uid", uid}, {"secret", secret}}), "1");
        EXPECT_EQ(service.api.Answer({{"mode", "11"}, {"sig", sig}, {"v", "2"}, {"uid", uid}, {"secret", secret},
                                      {"run", engine::Base64::Encode(testing_support::RunText(copy))}},
                                     "10.0.1." + std::to_string(i)),
                  "1");
        ++moved;
    }
    ASSERT_GT(moved, 0);
    ASSERT_TRUE(verifier.WaitIdle(std::chrono::seconds(60)));
    int movedAndRefused = 0;
    for (const auto& r : service.store.Refusals(100))
        if (r.userId.rfind("99900000000", 0) == 0 && r.userId != cheat) {
            EXPECT_EQ(r.reason.rfind("replayed to ", 0), 0u) << r.reason;
            ++movedAndRefused;
        }
    std::printf("inputs moved a frame earlier: %d, refused: %d\n", moved, movedAndRefused);
    for (const auto& entry : service.store.Board("S_001", 0, 50))
        if (entry.userId.rfind("99900000000", 0) == 0) {
            EXPECT_EQ(entry.timeMs, own->timeMs) << "a moved input ranked at a time the run does not replay to";
        }
    EXPECT_GE(movedAndRefused, 1) << "no input moved a frame earlier changed the race";
    service.api.UseVerifier(nullptr);

    // "Race this ghost": a faster player's run (the same honest run, ranked at 16.500 s here) is
    // downloaded and raced as the ghost. The player's own best run file is gone, so the ghost in
    // the race can only be the board's.
    webservice::RunSubmission faster;
    faster.userId = "777000000005555";
    faster.stageId = "S_001";
    faster.vehicleId = "Vehicle_FamilyCar";
    faster.claimedMs = 16'500;
    faster.runData = honest;
    ASSERT_TRUE(service.store.RecordVerifiedRun(service.store.AddRunSubmission(faster), 16'500, 1'002));
    std::filesystem::remove(runFile);
    ASSERT_EQ(Play("wait-scene TopScene\nwait 2\nclick ButtonLeaderboard\nwait 1\nprint-text " + board +
                   "Rows/Row0/TextPlayer\nclick " + board + "ButtonRaceGhost\n"
                   "wait-object CanvasGarageDialog/ImageBG/ImageDialog/ButtonStartRace\nwait 0.5\n"
                   "click CanvasGarageDialog/ImageBG/ImageDialog/ButtonStartRace\nwait-scene RaceScene 10\n"
                   "wait-object RaceGhost 1\nwait-object CanvasRace/ImageCountDown 10\nwait 9\n"
                   "screenshot race_board_ghost.png\nquit\n"),
              0)
        << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("Rows/Row0/TextPlayer\tDriver 5555"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "save" / "runs" / "ghost.run"), honest) << "the board's run, kept whole";
    KeepScreenshots("online_");
}

}  // namespace
