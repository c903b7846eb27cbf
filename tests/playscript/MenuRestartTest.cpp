// The built game started more than once on one save folder, as a player would: a first start
// killed while the opening story plays, a start that goes straight to the normal menu and
// spends gold in the garage, and a restart that finds everything as it was left. Each run is
// a play script of tests/screens/scripts (headless, fast); the save is read in between with
// deadshift-prefs.
#include "GameOnOneSave.h"

#include <fstream>
#include <string>

namespace {

class MenuRestart : public GameOnOneSave {};

}  // namespace

TEST_F(MenuRestart, AStoryKilledGarageSpendingAndARestartKeepEverything) {
    std::string err;
    // The first start: the story plays; the set-up is saved before it, so killing it here
    // still counts the game as set up.
    std::ofstream(dir / "story.play") << "wait-scene TopScene\nwait-object StoryDialog/CanvasStory/ImageBG/ButtonSkip\n"
                                         "wait 2\nquit\n";
    ASSERT_EQ(Play("story.play", err), 0) << err;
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
