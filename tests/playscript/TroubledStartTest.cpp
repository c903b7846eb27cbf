// The built game started in trouble, as a player's phone can leave it: content the boot cannot
// read. The game must stay up and say what is wrong; nothing the player can tap may end it.
#include "GameOnOneSave.h"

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
    picturesFolder = "TroubledStart";
}
