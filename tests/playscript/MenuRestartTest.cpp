// The built game started three times on one save folder, as a player would: a first start
// killed while the opening story plays, a start that goes straight to the normal menu and
// spends gold in the garage, and a restart that finds everything as it was left. Each run is
// a play script of tests/screens/scripts (headless, fast); the save is read in between with
// deadshift-prefs.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuRestart : public ::testing::Test {
protected:
    testing_support::TempDir dir{"menu-restart"};

    // Plays tests/screens/scripts/NAME on the shared save; the exit code, with the game's
    // standard error on failure.
    int Play(const std::string& name, std::string& err) {
        const std::filesystem::path source = std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts" / name;
        std::filesystem::copy_file(source, dir / name, std::filesystem::copy_options::overwrite_existing);
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                    (dir / "save").string() + "' --play-script '" + name + "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        err = ReadFile(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The save's plain entries, one "KEY<TAB>VALUE" a line.
    std::string Save() {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' list > '" + (dir / "dump.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "dump.txt");
        return ReadFile(dir / "dump.txt");
    }
    static bool Holds(const std::string& save, const std::string& entry) {
        return save.find(entry + "\n") != std::string::npos;
    }
};

}  // namespace

TEST_F(MenuRestart, AStoryKilledGarageSpendingAndARestartKeepEverything) {
    std::string err;
    // The first start: the story plays; the set-up is saved before it, so killing it here
    // still counts the game as set up.
    std::ofstream(dir / "story.play") << "wait-scene TopScene\nwait-object StoryDialog/CanvasStory/ImageBG/ButtonSkip\n"
                                         "wait 2\nquit\n";
    const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                (dir / "save").string() + "' --play-script story.play > out.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "err.txt");
    EXPECT_TRUE(Holds(Save(), "IS_SETUP_GAME_CONFIG\tTrue"));

    ASSERT_EQ(Play("garage_and_quests.play", err), 0) << err;
    const std::string spent = Save();
    EXPECT_TRUE(Holds(spent, "PREFS_KEY_PLAYER_GOLD\t50")) << spent;
    EXPECT_TRUE(Holds(spent, "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE\t2")) << spent;
    EXPECT_TRUE(Holds(spent, "PREFS_KEY_LAST_USE_VEHICLE_ID\tVehicle_HotHatch")) << spent;

    ASSERT_EQ(Play("restart_keeps_the_garage.play", err), 0) << err;
    const std::string after = Save();
    EXPECT_TRUE(Holds(after, "PREFS_KEY_PLAYER_GOLD\t50")) << after;
    EXPECT_TRUE(Holds(after, "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE\t2")) << after;
    EXPECT_TRUE(Holds(after, "BOOT_COUNT\t3")) << after;
}
