// The options' settings over restarts of the built game: a language chosen and race keys
// swapped are there at the next start, and "System" goes back to the device's language.
#include "GameOnOneSave.h"

#include <fstream>
#include <string>

namespace {

class SettingsRestart : public GameOnOneSave {};

}  // namespace

TEST_F(SettingsRestart, ALanguageAndSwappedKeysAreKeptAndSystemFollowsTheDeviceAgain) {
    std::string err;
    std::ofstream(dir / "story.play") << "wait-scene TopScene\nwait 1\nquit\n";  // the first start's story
    ASSERT_EQ(Play("story.play", err), 0) << err;

    ASSERT_EQ(Play("settings_language_and_keys.play", err), 0) << err;
    const std::string chosen = Save();
    EXPECT_TRUE(Holds(chosen, "LANGUAGE\t0")) << chosen;
    EXPECT_TRUE(Holds(chosen, "KEY_BINDING_SHIFT_UP\tSpace")) << chosen;
    EXPECT_TRUE(Holds(chosen, "KEY_BINDING_FIRE\tQ")) << chosen;
    EXPECT_TRUE(Holds(chosen, "KEY_BINDING_THROTTLE\tRight,D")) << chosen;
    EXPECT_TRUE(Holds(chosen, "IS_COLOR_BLIND_ZONES\tTrue")) << chosen;
    EXPECT_TRUE(Holds(chosen, "IS_USE_SHIFT_CUE\tTrue")) << chosen;
    EXPECT_TRUE(Holds(chosen, "IS_USE_VIBRATION\tFalse")) << chosen;
    EXPECT_NE(out.find("TextControlsNote\t「射撃」とキーを入れ替えました"), std::string::npos) << out;

    ASSERT_EQ(Play("settings_after_restart.play", err), 0) << err;
    EXPECT_TRUE(Holds(Save(), "LANGUAGE\t-1")) << Save();
    // The test runs the game with the device in English.
    EXPECT_NE(out.find("ButtonLanguage/Text\tSystem"), std::string::npos) << out;
    EXPECT_NE(out.find("ButtonConfig/Text\tOptions"), std::string::npos) << out;
}
