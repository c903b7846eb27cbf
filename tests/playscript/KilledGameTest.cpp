// The built game killed (SIGKILL) at the moments a player's phone might end it — in the middle
// of a race, in the moment after the player says yes to a car — and started again on the same save: the
// game comes to its menu, and what the player had is there, nothing lost and nothing twice.
// The killed sittings are play scripts that print a line at the moment to kill; the fixture
// kills the game as soon as it reads that line.
#include "GameOnOneSave.h"

#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

class KilledGame : public GameOnOneSave {
protected:
    // Starts from the save of a player who has cleared stage 1 on EASY, with gold to spend.
    void SetUp() override {
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(DEADSHIFT_STAGE_ONE_CLEARED_SAVE, dir / "save" / "prefs.sqlite");
        SaveTool("set PREFS_KEY_PLAYER_GOLD 5000");
        picturesFolder = std::string("KilledGame/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // A sitting that only looks: the menu, its header and (for the given car) the garage.
    void RestartAndLook(const std::string& extraSteps = "") {
        std::ofstream(dir / "restart.play") << "wait-scene TopScene\nwait-gone CanvasTop/ImageInitScreen\nwait 1\n"
                                               "print-text PlayerInfo/ImageBG/TextGold\n"
                                               "print-text PlayerInfo/ImageBG/SliderStamina/TextStamina\n"
                                            << extraSteps << "screenshot restarted.png\nquit\n";
        std::string err;
        ASSERT_EQ(Play("restart.play", err), 0) << err;
    }
    // The save without the entries every start changes.
    std::map<std::string, std::string> Kept() {
        std::map<std::string, std::string> entries = SaveEntries();
        entries.erase("BOOT_COUNT");
        return entries;
    }
};

}  // namespace

TEST_F(KilledGame, ARaceKilledMidwayCostsOnlyItsGasoline) {
    const std::map<std::string, std::string> before = Kept();
    // In real time and without a driver: the car stays in first gear, half a minute from the
    // line when the race clock is printed and the game killed.
    std::ofstream(dir / "race.play") << "wait-scene TopScene\nwait-gone CanvasTop/ImageInitScreen\n"
                                        "click CanvasTop/ImageBG/ButtonStartRace\n"
                                        "wait-object CanvasGarageDialog/ImageBG/ImageDialog/ButtonStartRace\nwait 0.5\n"
                                        "click CanvasGarageDialog/ImageBG/ImageDialog/ButtonStartRace\n"
                                        "wait-scene RaceScene 10\nwait 11\nprint-text TextRaceTime\nwait 600\n";
    ASSERT_TRUE(PlayAndKillAt("race.play", "TextRaceTime", false)) << out;
    std::cout << "[ killed at ] race clock " << Printed("TextRaceTime") << "\n";
    EXPECT_GT(Number(Printed("TextRaceTime")), 0) << "killed while the race clock ran: " << out;

    std::map<std::string, std::string> after = Kept();
    EXPECT_EQ(after["PREFS_KEY_PLAYER_STAMINA"], "18") << "the race's gasoline was spent when it started";
    after.erase("PREFS_KEY_PLAYER_STAMINA");
    after.erase("PREFS_KEY_PLAYER_LAST_RECOVERY_STAMINA_DATETIME");
    std::map<std::string, std::string> expected = before;
    expected.erase("PREFS_KEY_PLAYER_STAMINA");
    expected.erase("PREFS_KEY_PLAYER_LAST_RECOVERY_STAMINA_DATETIME");
    EXPECT_EQ(after, expected) << "no record, reward or goal from the race that never ended";

    RestartAndLook();
    EXPECT_EQ(Printed("PlayerInfo/ImageBG/TextGold"), "5,000");
    EXPECT_EQ(Printed("PlayerInfo/ImageBG/SliderStamina/TextStamina"), "18 / 20");
}

TEST_F(KilledGame, ACarBoughtAMomentBeforeTheKillIsEitherOwnedAndPaidForOrNeither) {
    // Killed in real time right after the player's yes: the purchase takes its moment (the
    // question's closing), so the kill may come before it or after it, never in between.
    std::ofstream(dir / "buy.play") << "wait-scene TopScene\nwait-gone CanvasTop/ImageInitScreen\n"
                                       "click CanvasTop/ImageBG/ButtonGarage\n"
                                       "wait-object CanvasGarageDialog/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
                                       "click CanvasGarageDialog/ImageBG/ImageDialog/ButtonNextVehicle\nwait 0.3\n"
                                       "print-text CanvasGarageDialog/ImageBG/ImageDialog/ButtonPurchaseVehicle/CostArea/TextCost\n"
                                       "click CanvasGarageDialog/ImageBG/ImageDialog/ButtonPurchaseVehicle\n"
                                       "wait-object CanvasMessageBoxYesNo\nwait 0.5\n"
                                       "click CanvasMessageBoxYesNo/ImageBG/ImageDialog/ButtonYes\n"
                                       "print-text CanvasGarageDialog/ImageBG/ImageDialog/TextVehicleName\nwait 600\n";
    ASSERT_TRUE(PlayAndKillAt("buy.play", "CanvasGarageDialog/ImageBG/ImageDialog/TextVehicleName", false)) << out;
    const long price = Number(Printed("CanvasGarageDialog/ImageBG/ImageDialog/ButtonPurchaseVehicle/CostArea/TextCost"));
    ASSERT_GT(price, 0) << out;
    const std::string car = Saved("PREFS_KEY_LAST_USE_VEHICLE_ID");
    ASSERT_FALSE(car.empty());

    const bool owned = Saved("PREFS_KEY_VEHICLE_IS_PURCHASED_" + car) == "True";
    const long gold = owned ? 5000 - price : 5000;
    std::cout << "[ killed at ] " << (owned ? "the car bought" : "before the purchase") << "\n";
    EXPECT_EQ(Saved("PREFS_KEY_PLAYER_GOLD"), std::to_string(gold)) << (owned ? "owned: paid once" : "not owned: not paid");

    RestartAndLook("click CanvasTop/ImageBG/ButtonGarage\n"
                   "wait-object CanvasGarageDialog/ImageBG/ImageDialog/ButtonClose\nwait 0.5\n"
                   "print-text CanvasGarageDialog/ImageBG/ImageDialog/TextVehicleNo\n"
                   "print-text CanvasGarageDialog/ImageBG/ImageDialog/ButtonPurchaseVehicle\n");
    EXPECT_EQ(Number(Printed("PlayerInfo/ImageBG/TextGold")), gold);
    EXPECT_EQ(Printed("CanvasGarageDialog/ImageBG/ImageDialog/TextVehicleNo").rfind("2 / ", 0), 0u)
        << "the garage opens on the car shown last";
    EXPECT_EQ(Printed("CanvasGarageDialog/ImageBG/ImageDialog/ButtonPurchaseVehicle"), owned ? "Owned" : "Buy");
}
