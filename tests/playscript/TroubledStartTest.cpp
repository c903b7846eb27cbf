// The built game started in trouble, as a player's phone can leave it: content the boot cannot
// read, a save folder the game may not write. The game must stay up and say what is wrong;
// nothing the player can tap may end it, and no saved progress may be hidden or lost.
#include "GameOnOneSave.h"
#include "support/SaveWithAnotherPassword.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class TroubledStart : public GameOnOneSave {
protected:
    // The game's resources with the stage list replaced by text that does not decode: the
    // pictures, scenes and sounds are linked, the texts copied.
    void BreakTheStageList() {
        const char* resources = std::getenv("DEADSHIFT_RESOURCES");
        ASSERT_NE(resources, nullptr) << "CTest gives the tests the game's resources";
        original = resources;
        const std::filesystem::path broken = dir / "resources";
        std::filesystem::create_directories(broken);
        for (const auto& entry : std::filesystem::directory_iterator(original)) {
            if (entry.path().filename() == "Texts")
                std::filesystem::copy(entry.path(), broken / "Texts", std::filesystem::copy_options::recursive);
            else
                std::filesystem::create_directory_symlink(entry.path(), broken / entry.path().filename());
        }
        std::ofstream(broken / "Texts/Stages/stage_list.txt") << "not a catalogue";
        setenv("DEADSHIFT_RESOURCES", broken.c_str(), 1);
    }
    void TearDown() override {
        if (!original.empty()) setenv("DEADSHIFT_RESOURCES", original.c_str(), 1);
        GameOnOneSave::TearDown();
    }
    std::string original;
};

}  // namespace

TEST_F(TroubledStart, AfterABootErrorTheMenuButtonsThatNeedTheStagesAreOffAndNothingEndsTheGame) {
    BreakTheStageList();
    const std::string closeTheBootError =
        "wait-object CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
        "print-text CanvasMessageBox/ImageBG/ImageDialog/Text\n"
        "click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait-gone CanvasMessageBox\n";
    for (const char* button : {"ButtonStartRace", "ButtonGarage", "ButtonQuest", "ButtonNextStage", "ButtonPrevStage",
                               "ButtonEasy", "ButtonNormal", "ButtonHard", "ButtonExpert"}) {
        SCOPED_TRACE(button);
        std::ofstream(dir / "tap.play") << closeTheBootError << "click CanvasTop/ImageBG/" << button << "\nwait 1\nquit\n";
        std::string err;
        EXPECT_EQ(Play("tap.play", err), 3) << err;
        EXPECT_NE(err.find(std::string("click CanvasTop/ImageBG/") + button + ": disabled"), std::string::npos) << err;
        EXPECT_EQ(Printed("CanvasMessageBox/ImageBG/ImageDialog/Text").rfind("InitError:", 0), 0u) << out;
    }
    // The options need only the configuration and still open and close.
    std::ofstream(dir / "options.play") << closeTheBootError
                                        << "click ButtonConfig\n"
                                           "wait-object CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
                                           "click ToggleSE\nscreenshot options_after_boot_error.png\n"
                                           "click CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose\n"
                                           "wait-gone CanvasOptionDialog\nscreenshot menu_after_boot_error.png\nquit\n";
    std::string err;
    EXPECT_EQ(Play("options.play", err), 0) << err;
    EXPECT_EQ(Saved("IS_USE_SOUND"), "False");
    picturesFolder = "TroubledStart-BootError";
}

// A save folder the game may read but not write (a full disk behaves the same): the save
// opens as it is, the menu shows the saved gold, the notice says that nothing played now is
// kept, and the file is not touched. Root may write anywhere, so as root the game runs as
// "nobody", who owns the file but not the folder.
TEST_F(TroubledStart, ASaveFolderThatCannotBeWrittenShowsTheSavedProgressAndSaysNothingIsKept) {
    std::string err;
    std::ofstream(dir / "first.play") << "wait-scene TopScene\nquit\n";
    ASSERT_EQ(Play("first.play", err), 0) << err;
    SaveTool("set PREFS_KEY_PLAYER_GOLD 1300");
    const std::filesystem::path save = dir / "save";
    const std::string before = ReadFile(save / "prefs.sqlite");
    if (geteuid() == 0) {
        constexpr uid_t NOBODY = 65534;
        ASSERT_EQ(chown((save / "prefs.sqlite").c_str(), NOBODY, NOBODY), 0);
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);  // its out.txt and pictures
        launcher = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    } else {
        std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    std::ofstream(dir / "read_only.play")
        << "wait-object CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
           "print-text CanvasMessageBox/ImageBG/ImageDialog/Text\nscreenshot read_only_notice.png\n"
           "click CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait-gone CanvasMessageBox\nwait 1\n"
           "print-text PlayerInfo/ImageBG/TextGold\nscreenshot read_only_menu.png\n"
           "click ButtonConfig\nwait-object CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
           "click ToggleSE\nclick CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose\nwait-gone CanvasOptionDialog\n"
           "wait 1\nwait-gone CanvasMessageBox 0\nquit\n";  // told once, not again for each save
    EXPECT_EQ(Play("read_only.play", err), 0) << err;
    launcher.clear();
    std::filesystem::permissions(save, std::filesystem::perms::owner_all);
    EXPECT_NE(Printed("CanvasMessageBox/ImageBG/ImageDialog/Text").find("nothing you play from now on will be kept"),
              std::string::npos) << out;
    EXPECT_EQ(Printed("PlayerInfo/ImageBG/TextGold"), "1,300") << out;
    EXPECT_TRUE(ReadFile(save / "prefs.sqlite") == before) << "the save was written";
    for (const auto& file : std::filesystem::directory_iterator(save))
        EXPECT_EQ(file.path().filename(), "prefs.sqlite") << "nothing made beside it";
    picturesFolder = "TroubledStart-ReadOnlyFolder";
}

// A save written with another password (another build of the game) opens, but none of its
// entries can be read: it is kept aside as a damaged save is, the player is told where, and
// a fresh game starts; the kept file is the one the player had.
TEST_F(TroubledStart, ASaveWrittenWithAnotherPasswordIsKeptAsideAndTold) {
    std::filesystem::create_directories(dir / "save");
    testing_support::WriteSaveWithAnotherPassword(dir / "save/prefs.sqlite",
                                                  {{"PREFS_KEY_PLAYER_GOLD", "1300"}, {"IS_SETUP_GAME_CONFIG", "True"}});
    const std::string before = ReadFile(dir / "save/prefs.sqlite");
    std::ofstream(dir / "foreign.play") << "wait-object CanvasMessageBox/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
                                           "print-text CanvasMessageBox/ImageBG/ImageDialog/Text\n"
                                           "screenshot foreign_save_notice.png\nquit\n";
    std::string err;
    ASSERT_EQ(Play("foreign.play", err), 0) << err;
    const std::string shown = Printed("CanvasMessageBox/ImageBG/ImageDialog/Text");
    EXPECT_EQ(shown.rfind("The save file was damaged, so a new save was started.", 0), 0u) << out;
    // The text's later lines (the kept copy's name on the last) follow on their own lines.
    const std::size_t at = out.find(dir.Path().string() + "/save/prefs.sqlite.damaged-");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string kept = out.substr(at, out.find('\n', at) - at);
    EXPECT_TRUE(ReadFile(kept) == before) << "the kept copy is the player's file: " << kept;
    EXPECT_EQ(Saved("BOOT_COUNT"), "1") << "a fresh save, counted";
    picturesFolder = "TroubledStart-ForeignSave";
}
