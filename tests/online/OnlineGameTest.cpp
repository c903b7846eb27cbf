// The built game against our web service on loopback: what a player's first starts do online.
#include "core/BuildConfig.h"
#include "support/LocalWebService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::LocalWebService;
using testing_support::TestCertificates;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    int Play(const std::string& script) {
        std::ofstream(dir / "play.play") << script;
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                    (dir / "save").string() + "' --web-api " + service.Url() + " --ca-file '" +
                                    TestCertificates::Get().caFile.string() + "' --play-script play.play > out.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    std::string Saved(const std::string& key) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' get " + key + " > '" + (dir / "value.txt").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) return "";
        std::string value = ReadFile(dir / "value.txt");
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        return value;
    }

    testing_support::TempDir dir{"online-game"};
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
};

TEST_F(OnlineGameTest, FirstStartRegistersAUserIdTheServiceKnowsAndLaterStartsKeepIt) {
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    const std::string userID = Saved("PKEY_USER_ID");
    ASSERT_EQ(userID.size(), 15u) << ReadFile(dir / "out.txt");
    EXPECT_TRUE(service.store.UserExists(userID));

    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), userID);
    EXPECT_EQ(Saved("BOOT_COUNT"), "2");
}

TEST_F(OnlineGameTest, WithoutTheServiceTheGamePlaysOnAndAsksAgainNextStart) {
    service.server.Stop();
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), "");
    EXPECT_EQ(Saved("BOOT_COUNT"), "1");
}

TEST_F(OnlineGameTest, TwoPresentsAreReceivedOneAfterTheOtherAndDoNotComeBack) {
    ReturningPlayer("100200300400500");
    const std::string saved = Saved("PREFS_KEY_PLAYER_GOLD");
    const int goldBefore = saved.empty() ? 100 : std::stoi(saved);  // a wallet never saved starts at 100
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
    EXPECT_EQ(std::stoi(Saved("PREFS_KEY_PLAYER_GOLD")), goldBefore + 1500);
    EXPECT_FALSE(service.store.NextPresent("100200300400500").has_value());
    // A restart finds nothing waiting: the menu stays uncovered.
    ASSERT_EQ(Play("wait-scene TopScene\nwait 3\nwait-gone CanvasPresentItemDialog 0.1\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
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
    service.store.SetVersion({100, 100});
    ASSERT_EQ(Play("wait-scene TopScene\nwait 2\nwait-gone CanvasVersionUpDialog 0.1\nquit\n"), 0)
        << ReadFile(dir / "out.txt");
}

}  // namespace
