// The balance simulator on a handful of races through the real race scene. Skill must matter
// from the first race (the family car at level 1 on S_001 EASY: good shifts win it, late ones
// lose it, and a better shift is never slower); the goal time is met by perfect shifts of the car
// a player can have by then, missed with good ones; and EXPERT needs the best car, not a level-1
// car shifted well.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Row {
    float playerTime = 0;
    bool win = false;
    bool goalMet = false;
};

// One line a race: stage diff car level driver player opponent WIN|lose yes|no hit gold,
// keyed "car level driver".
std::map<std::string, Row> RunBalance(const std::string& arguments) {
    std::map<std::string, Row> rows;
    const std::string command = std::string(DEADSHIFT_BALANCE_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rows;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string stage, difficulty, car, level, driver, opponent, win, goal;
        Row row;
        if (!(in >> stage >> difficulty >> car >> level >> driver >> row.playerTime >> opponent >> win >> goal)) continue;
        if (stage.rfind("S_", 0) != 0) continue;
        row.win = win == "WIN";
        row.goalMet = goal == "yes";
        rows[car + " " + level + " " + driver] = row;
    }
    pclose(pipe);
    return rows;
}

TEST(BalanceTool, TheFirstRaceRewardsSkill) {
    const auto rows = RunBalance("--stages S_001 --difficulties EASY --cars Vehicle_FamilyCar --levels 1 "
                                 "--drivers perfect,good,late --jobs 3");
    ASSERT_EQ(rows.size(), 3u) << "one race per driver";
    const Row& perfect = rows.at("Vehicle_FamilyCar 1 perfect");
    const Row& good = rows.at("Vehicle_FamilyCar 1 good");
    const Row& late = rows.at("Vehicle_FamilyCar 1 late");
    EXPECT_TRUE(perfect.win);
    EXPECT_TRUE(good.win) << "good shifts win the first race";
    EXPECT_FALSE(late.win) << "late shifts lose it";
    EXPECT_FALSE(good.goalMet) << "good shifts never meet a goal time";
    EXPECT_LT(perfect.playerTime, good.playerTime);
    EXPECT_LT(good.playerTime, late.playerTime);
}

TEST(BalanceTool, EveryStagesEasyIsWonWithGoodShiftsByACarTheEarlierStagesPayFor) {
    // A player reaching a stage has won every earlier stage's EASY about five times with two
    // stars (the tool's "gold by then": 0, 1,000, 2,300, 4,000, 6,300, 9,300, 13,300, 18,600,
    // 25,600, 34,800); each car here, bought and raised to the level, costs no more than that.
    struct Case {
        const char* stage;
        const char* car;
        int level;
    };
    for (const Case& c : {Case{"S_001", "Vehicle_FamilyCar", 1}, Case{"S_002", "Vehicle_FamilyCar", 1},
                          Case{"S_003", "Vehicle_HotHatch", 1}, Case{"S_004", "Vehicle_Roadster", 1},
                          Case{"S_005", "Vehicle_HotHatch", 4}, Case{"S_006", "Vehicle_Roadster", 4},
                          Case{"S_007", "Vehicle_MuscleCar", 4}, Case{"S_008", "Vehicle_Roadster", 7},
                          Case{"S_009", "Vehicle_Roadster", 7}, Case{"S_010", "Vehicle_MuscleCar", 7}}) {
        const std::string level = std::to_string(c.level);
        const auto rows = RunBalance(std::string("--stages ") + c.stage + " --difficulties EASY --cars " + c.car +
                                     " --levels " + level + " --drivers good --jobs 1");
        const auto row = rows.find(std::string(c.car) + " " + level + " good");
        ASSERT_NE(row, rows.end()) << c.stage;
        EXPECT_TRUE(row->second.win) << c.stage << " EASY with " << c.car << " at level " << c.level;
    }
}

TEST(BalanceTool, TheGoalTimeIsMetByTheAffordableCarWithPerfectShiftsAndMissedWithGoodOnes) {
    // The car a player has on reaching the stage (the tool's "gold by then"): perfect shifts with
    // no zombie touched meet the goal, good shifts miss it; a faster car meets it with good
    // shifts, the reason to come back for the missing star.
    struct Case {
        const char* stage;
        const char* car;
        int level;
    };
    for (const Case& c : {Case{"S_001", "Vehicle_FamilyCar", 1}, Case{"S_005", "Vehicle_HotHatch", 4}}) {
        SCOPED_TRACE(c.stage);
        const std::string level = std::to_string(c.level);
        const auto rows = RunBalance(std::string("--stages ") + c.stage + " --difficulties EASY --cars " + c.car +
                                     " --levels " + level + " --drivers perfect,good --jobs 2");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows.at(std::string(c.car) + " " + level + " perfect").goalMet);
        EXPECT_FALSE(rows.at(std::string(c.car) + " " + level + " good").goalMet);
    }
    const auto later = RunBalance("--stages S_001 --difficulties EASY --cars Vehicle_Supercar --levels 10 "
                                  "--drivers good --jobs 1");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later.at("Vehicle_Supercar 10 good").goalMet) << "a better car later meets it with good shifts";
}

TEST(BalanceTool, ExpertNeedsTheBestCarNotALevelOneCarShiftedWell) {
    const auto expert = RunBalance("--stages S_001 --difficulties EXPERT --cars Vehicle_Supercar,Vehicle_FamilyCar "
                                   "--levels 1,10 --drivers perfect,good --jobs 4");
    ASSERT_EQ(expert.size(), 8u);
    EXPECT_TRUE(expert.at("Vehicle_Supercar 10 perfect").win);
    EXPECT_FALSE(expert.at("Vehicle_Supercar 1 good").win) << "no level-1 car wins EXPERT";
    EXPECT_FALSE(expert.at("Vehicle_FamilyCar 1 good").win);
}

}  // namespace
