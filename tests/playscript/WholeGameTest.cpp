// The whole game from its first start, played on one fresh save folder over several sittings
// (starts of the built game, headless and fast, each a play script of tests/screens/scripts;
// races are driven by the built-in perfect driver, the tutorial by the script's own taps):
//   1. story, tutorial, a won race on Stage 1 EASY, the unlock notice;
//   2. the quests that race reached, claimed; an engine level; a car refused;
//   3. more races until the gold buys that car, as a player would earn it;
//   4. the car bought and raced, Normal chosen on Stage 1 and the carousel left on Stage 2;
//   5. a restart that finds the save and the screens as they were left.
// Prices, rewards and costs are read off the screen, so the sums hold whatever the catalogues
// say; the save is read with deadshift-prefs after every sitting.
#include "GameOnOneSave.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string GOLD = "PlayerInfo/ImageBG/TextGold";
const std::string STAMINA = "PlayerInfo/ImageBG/SliderStamina/TextStamina";
const std::string RACE_REWARD = "ImageRaceResultWinArea/TextTotalReward";
const std::string RACE_TIME = "ImageRaceResultWinArea/TextTime";
const std::string BEST_TIME = "CanvasTop/ImageBG/ImageStageFrame/TextBestGoalTime";
const std::string BADGE = "CanvasTop/ImageBG/ButtonQuest/ImageBadge/Text";
const std::string GARAGE = "CanvasGarageDialog/ImageBG/ImageDialog/";
const std::string ENGINE_VALUE = GARAGE + "ImageParameterFrame0/TextParameterValue";
const std::string ENGINE_COST = GARAGE + "ImageParameterFrame0/ButtonPowerUp/CostArea/TextPowerUpCost";
const std::string CAR_NAME = GARAGE + "TextVehicleName";
const std::string CAR_PRICE = GARAGE + "ButtonPurchaseVehicle/CostArea/TextCost";
const std::string GOAL_KEYS[] = {"STAGE_CLEAR", "GOAL_TIME", "PERFECT_SHIFT", "DEFEAT_ZOMBIE"};
constexpr long START_GOLD = 100;
constexpr long FULL_TANK = 20;

class WholeGame : public GameOnOneSave {
protected:
    // The save's entries as the last sitting left them.
    std::map<std::string, std::string> entries;
    void ExpectEntry(const std::string& key, const std::string& value) {
        const auto at = entries.find(key);
        ASSERT_NE(at, entries.end()) << key << " is missing from the save";
        EXPECT_EQ(at->second, value) << key;
    }

    // Plays tests/screens/scripts/NAME with its @MARK@s filled in; the exit code.
    int PlayFilled(const std::string& name, const std::map<std::string, std::string>& marks, std::string& err,
                   const std::string& options = "") {
        std::string script = ReadFile(std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts" / name);
        for (const auto& [mark, value] : marks) Fill(script, mark, value);
        std::ofstream(dir / ("filled_" + name), std::ios::binary) << script;
        return Play("filled_" + name, err, options);
    }

    // What a won race's return to the menu brings besides the menu: every fifth one, counted
    // over the sittings in the save, opens the store's rating card, which the player puts off.
    std::string ReviewSteps() {
        if (entries["REQUEST_COUNT"] != "4") return "wait-gone CanvasReviewCard 0.1";
        reviewDue = true;
        return "wait-object CanvasReviewCard/ImageBG/ImageCard/ButtonNotNow 5\n"
               "click CanvasReviewCard/ImageBG/ImageCard/ButtonNotNow\nwait-gone CanvasReviewCard";
    }
    bool reviewDue = false;

    // A sitting counts one boot; a rating card shown in it starts both counts again.
    void ExpectCountsAfterSitting(int& boots) {
        boots = reviewDue ? 0 : boots + 1;
        if (reviewDue) ExpectEntry("REQUEST_COUNT", "0");
        reviewDue = false;
        ExpectEntry("BOOT_COUNT", std::to_string(boots));
    }
};

}  // namespace

TEST_F(WholeGame, FromItsFirstStartToACarBoughtAndRacedIsKeptOverARestart) {
    picturesFolder = "WholeGame";
    std::string err;

    // 1. The first sitting: story, tutorial, the first race.
    ASSERT_EQ(Play("whole_game_first_start.play", err, "--driver perfect"), 0) << err;
    const long raceCost = Number(Printed("CanvasTop/ImageBG/ButtonStartRace/ImageRaceCostArea/TextCost"));
    ASSERT_GT(raceCost, 0) << out;
    const long firstReward = Number(Printed(RACE_REWARD));
    const long afterRace = Number(Printed(GOLD));
    EXPECT_EQ(afterRace, START_GOLD + firstReward) << "the race pays once, into the start's gold";
    EXPECT_EQ(Printed(STAMINA), std::to_string(FULL_TANK - raceCost) + " / 20");
    EXPECT_EQ(Printed(BEST_TIME), "Best Time: " + Printed(RACE_TIME));
    const std::string badge = Printed(BADGE);
    std::vector<std::string> times = {Printed(RACE_TIME)};
    const std::string firstCar = Printed(CAR_NAME);  // the car the garage showed first
    const std::string carNumber = Printed(GARAGE + "TextVehicleNo");
    ASSERT_EQ(carNumber.rfind("1 / ", 0), 0u) << carNumber;
    const std::string cars = carNumber.substr(4);  // how many the garage holds
    int boots = 0;

    entries = SaveEntries();
    ExpectCountsAfterSitting(boots);
    ExpectEntry("IS_SETUP_GAME_CONFIG", "True");
    ExpectEntry("PREFS_KEY_PLAYER_GOLD", std::to_string(afterRace));
    ExpectEntry("PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY", "True");
    EXPECT_EQ(entries.count("PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY"), 1u);
    // The quests the race reached, as the save holds them: the next sitting claims exactly those.
    std::string collect, claimed;
    std::vector<std::string> doneRows;
    for (int goal = 0; goal < 4; ++goal) {
        if (entries["PREFS_KEY_STAGE_PROGRESS_IS_DONE_" + GOAL_KEYS[goal] + "_S_001_EASY"] != "True") continue;
        const std::string row = "QuestItem_S_001_EASY_" + std::to_string(goal) + "/ButtonGetQuestReward";
        doneRows.push_back(row);
        collect += "print-text " + row + "/ImageRewardUnreceivedArea/TextRewardContent\nclick " + row + "\n";
        claimed += "expect-text " + row + "/ImageRewardReceivedArea/TextReceivedTitle \"Claimed\"\n";
    }
    EXPECT_EQ(badge, std::to_string(doneRows.size())) << "the badge counts the goals the race reached";

    // 2. The next sitting: the quests, an engine level, a car refused.
    ASSERT_EQ(PlayFilled("whole_game_quests_and_garage.play", {{"@COLLECT@\n", collect}, {"@CLAIMED@\n", claimed}, {"@CARS@", cars}}, err), 0)
        << err;
    const std::vector<std::string> gold = PrintedAll(GOLD);  // at the start, after the quests, the level, the end
    ASSERT_EQ(gold.size(), 4u) << out;
    EXPECT_EQ(Number(gold[0]), afterRace);
    EXPECT_EQ(Printed(BADGE), badge) << "the badge is kept over a restart";
    long questGold = 0;
    for (const std::string& row : doneRows) questGold += Number(Printed(row + "/ImageRewardUnreceivedArea/TextRewardContent"));
    EXPECT_EQ(Number(gold[1]), afterRace + questGold) << "each quest pays once";
    const std::vector<std::string> engineValue = PrintedAll(ENGINE_VALUE), engineCost = PrintedAll(ENGINE_COST);
    ASSERT_EQ(engineValue.size(), 2u) << out;
    ASSERT_EQ(engineCost.size(), 2u) << out;
    EXPECT_EQ(engineValue[0].rfind("Lv.1 / ", 0), 0u) << engineValue[0];
    EXPECT_EQ(engineValue[1].rfind("Lv.2 / ", 0), 0u) << engineValue[1];
    EXPECT_EQ(Number(engineCost[1]), 2 * Number(engineCost[0])) << "a level costs the base price times the level";
    EXPECT_EQ(Number(gold[2]), Number(gold[1]) - Number(engineCost[0]));
    const std::string carName = Printed(CAR_NAME);
    const long carPrice = Number(Printed(CAR_PRICE));
    EXPECT_LT(Number(gold[2]), carPrice) << "the refusal was honest";
    EXPECT_EQ(gold[3], gold[2]) << "a refused purchase takes nothing";

    entries = SaveEntries();
    ExpectCountsAfterSitting(boots);
    ExpectEntry("PREFS_KEY_PLAYER_GOLD", std::to_string(Number(gold[3])));
    ExpectEntry("PREFS_KEY_PLAYER_STAMINA", std::to_string(FULL_TANK - raceCost));
    ExpectEntry("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE", "2");
    ExpectEntry("PREFS_KEY_LAST_USE_VEHICLE_ID", "Vehicle_FamilyCar");
    const std::map<std::string, std::string> refused = entries;
    for (const std::string& goal : GOAL_KEYS)
        ExpectEntry("PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_" + goal + "_S_001_EASY",
                    entries["PREFS_KEY_STAGE_PROGRESS_IS_DONE_" + goal + "_S_001_EASY"]);

    // 3. Races until the car is affordable, each a sitting of its own.
    long have = Number(gold[3]);
    long stamina = FULL_TANK - raceCost;
    int races = 0;
    while (have < carPrice) {
        ASSERT_GE(stamina, raceCost) << "out of gasoline with " << have << " of " << carPrice << " gold";
        ASSERT_EQ(PlayFilled("whole_game_race_for_gold.play", {{"@REVIEW@", ReviewSteps()}}, err, "--driver perfect"), 0) << err;
        ++races;
        const std::vector<std::string> before_after = PrintedAll(GOLD), tank = PrintedAll(STAMINA);
        ASSERT_EQ(before_after.size(), 2u) << out;
        ASSERT_EQ(tank.size(), 2u) << out;
        EXPECT_EQ(Number(before_after[0]), have) << "race " << races << " found the gold as it was left";
        EXPECT_EQ(Number(tank[0]), stamina);
        EXPECT_EQ(Printed(CAR_NAME), firstCar) << "the car last used";
        const long reward = Number(Printed(RACE_REWARD));
        ASSERT_GT(reward, 0) << out;
        EXPECT_EQ(Number(before_after[1]), have + reward);
        EXPECT_EQ(Number(tank[1]), stamina - raceCost);
        have = Number(before_after[1]);
        stamina -= raceCost;
        times.push_back(Printed(RACE_TIME));
        entries = SaveEntries();
        ExpectCountsAfterSitting(boots);
        ExpectEntry("PREFS_KEY_PLAYER_GOLD", std::to_string(have));
        ExpectEntry("PREFS_KEY_PLAYER_STAMINA", std::to_string(stamina));
    }

    // 4. The car bought, and raced.
    ASSERT_EQ(PlayFilled("whole_game_buy_and_race.play", {{"@REVIEW@", ReviewSteps()}, {"@CARS@", cars}}, err, "--driver perfect"), 0) << err;
    const std::vector<std::string> goldNow = PrintedAll(GOLD);  // at the start, bought, after the race
    ASSERT_EQ(goldNow.size(), 3u) << out;
    EXPECT_EQ(Number(goldNow[0]), have);
    EXPECT_EQ(Printed(CAR_NAME), carName);
    EXPECT_EQ(Number(Printed(CAR_PRICE)), carPrice);
    EXPECT_EQ(Number(goldNow[1]), have - carPrice) << "the car costs its price, once";
    EXPECT_EQ(PrintedAll(CAR_NAME).back(), carName) << "the race mode shows the bought car";
    EXPECT_EQ(Number(goldNow[2]), Number(goldNow[1]) + Number(Printed(RACE_REWARD)));
    stamina -= raceCost;
    EXPECT_EQ(Printed(STAMINA), std::to_string(stamina) + " / 20");
    times.push_back(Printed(RACE_TIME));
    const std::string bestTime = *std::min_element(times.begin(), times.end());  // same width: "18.450"
    EXPECT_EQ(Printed(BEST_TIME), "Best Time: " + bestTime);

    entries = SaveEntries();
    ExpectCountsAfterSitting(boots);
    ExpectEntry("PREFS_KEY_PLAYER_GOLD", std::to_string(Number(goldNow[2])));
    ExpectEntry("PREFS_KEY_PLAYER_STAMINA", std::to_string(stamina));
    // The bought car is the one last used now; the save had it not bought before.
    const std::string bought = entries["PREFS_KEY_LAST_USE_VEHICLE_ID"];
    EXPECT_NE(bought, "Vehicle_FamilyCar");
    ExpectEntry("PREFS_KEY_VEHICLE_IS_PURCHASED_" + bought, "True");
    const auto before = refused.find("PREFS_KEY_VEHICLE_IS_PURCHASED_" + bought);
    EXPECT_TRUE(before == refused.end() || before->second == "False") << bought << " was owned before it was bought";
    ExpectEntry("PREFS_KEY_LAST_SELECT_STAGE_ID", "S_002");
    ExpectEntry("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001", "1");  // NORMAL
    ExpectEntry("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE", "2");
    const std::map<std::string, std::string> left = entries;

    // 5. The restart: the screens show what was left, and the save is unchanged but for the
    // boot count and the stage and difficulty the restart moved back to.
    // The badge as the save leaves it: the goals done whose gold is not yet claimed (the last
    // races may have reached new ones).
    int claimable = 0;
    for (const auto& [key, value] : left)
        if (const std::size_t done = key.find("_IS_DONE_"); done != std::string::npos && value == "True") {
            const auto reward = left.find(std::string(key).replace(done, 9, "_IS_GET_REWARD_"));
            claimable += reward == left.end() || reward->second != "True";
        }
    const std::string badgeNow = claimable ? "expect-text " + BADGE + " " + std::to_string(claimable)
                                           : "wait-gone CanvasTop/ImageBG/ButtonQuest/ImageBadge 0.1";
    ASSERT_EQ(PlayFilled("whole_game_restart.play",
                         {{"@STAMINA@", std::to_string(stamina) + " / 20"},
                          {"@GOLD@", goldNow[2]},
                          {"@BEST_TIME@", "Best Time: " + bestTime},
                          {"@CAR@", carName},
                          {"@CARS@", cars},
                          {"@BADGE@", badgeNow},
                          {"@ENGINE_VALUE@", engineValue[1]},
                          {"@ENGINE_COST@", engineCost[1]}},
                         err),
              0)
        << err;
    entries = SaveEntries();
    std::map<std::string, std::string> expected = left;
    expected["BOOT_COUNT"] = std::to_string(boots + 1);
    expected["PREFS_KEY_LAST_SELECT_STAGE_ID"] = "S_001";
    expected["PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001"] = "0";
    for (const auto& [key, value] : expected) ExpectEntry(key, value);
    for (const auto& [key, value] : entries) EXPECT_EQ(expected.count(key), 1u) << "the restart wrote " << key;
}
