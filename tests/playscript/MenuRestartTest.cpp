// The built game started more than once on one save folder, as a player would: a first start
// killed while the opening story plays, a start that goes straight to the normal menu and
// spends gold in the garage, and a restart that finds everything as it was left; and the
// whole game from its first start (story, tutorial, menu, garage, a race) and a restart.
// Each run is a play script of tests/screens/scripts (headless, fast); the save is read in
// between with deadshift-prefs.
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

    // Plays tests/screens/scripts/NAME (or a script the test wrote into its folder) on the
    // shared save; the exit code, with the game's standard error on failure.
    int Play(const std::string& name, std::string& err, const std::string& options = "") {
        const std::filesystem::path source = std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts" / name;
        if (std::filesystem::exists(source))
            std::filesystem::copy_file(source, dir / name, std::filesystem::copy_options::overwrite_existing);
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                    (dir / "save").string() + "' " + options + " --play-script '" + name + "' > out.txt 2> err.txt";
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
    // The text a print-text step printed for the object at path ("PATH<TAB>TEXT" lines).
    static std::string Printed(const std::string& out, const std::string& path) {
        const std::size_t at = out.find(path + "\t");
        if (at == std::string::npos) return {};
        const std::size_t from = at + path.size() + 1;
        return out.substr(from, out.find('\n', from) - from);
    }
    static void Fill(std::string& script, const std::string& mark, const std::string& value) {
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark, at + value.size()))
            script.replace(at, mark.size(), value);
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

TEST_F(MenuRestart, TheWholeGameFromItsFirstStartIsKeptOverARestart) {
    std::string err;
    // Story, tutorial, menu, garage, a race with the built-in perfect driver, the menu again.
    ASSERT_EQ(Play("whole_game_first_start.play", err, "--driver perfect"), 0) << err;
    const std::string printed = ReadFile(dir / "out.txt");
    const std::string gold = Printed(printed, "PlayerInfo/ImageBG/TextGold");
    const std::string bestTime = Printed(printed, "CanvasTop/ImageBG/ImageStageFrame/TextBestGoalTime");
    EXPECT_NE(gold, "50");  // the race paid, won or lost
    EXPECT_NE(bestTime.find_first_of("123456789"), std::string::npos) << bestTime;  // a time, not "--.---"
    const std::string first = Save();
    for (const char* entry : {"IS_SETUP_GAME_CONFIG\tTrue", "PREFS_KEY_PLAYER_STAMINA\t18",
                              "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE\t2",
                              "PREFS_KEY_LAST_USE_VEHICLE_ID\tVehicle_FamilyCar"})
        EXPECT_TRUE(Holds(first, entry)) << entry << " in\n" << first;
    EXPECT_NE(first.find("PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY\t"), std::string::npos) << first;

    // The restart expects on screen what the first start left.
    std::string restart = ReadFile(std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts/whole_game_restart.play");
    Fill(restart, "@GOLD@", gold);
    Fill(restart, "@BEST_TIME@", bestTime);
    std::ofstream(dir / "restart.play", std::ios::binary) << restart;
    ASSERT_EQ(Play("restart.play", err), 0) << err;
    const std::string second = Save();
    for (const char* entry : {"PREFS_KEY_PLAYER_STAMINA\t18", "BOOT_COUNT\t2",
                              "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE\t2"})
        EXPECT_TRUE(Holds(second, entry)) << entry << " in\n" << second;
    EXPECT_TRUE(Holds(second, "PREFS_KEY_PLAYER_GOLD\t" + gold)) << second;
}
