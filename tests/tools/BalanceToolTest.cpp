// The balance simulator on the first race a player meets: the family car at level 1 on
// S_001 EASY, through the real race scene. Skill must matter from the first race: good
// shifts win it and late ones lose it, and the goal time is met only with perfect shifts.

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

// One line a race: stage diff car level driver player opponent WIN|lose yes|no hit gold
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
        rows[driver] = row;
    }
    pclose(pipe);
    return rows;
}

TEST(BalanceTool, TheFirstRaceRewardsSkill) {
    const auto rows = RunBalance("--stages S_001 --difficulties EASY --cars Vehicle_FamilyCar --levels 1 "
                                 "--drivers perfect,good,late --jobs 3");
    ASSERT_EQ(rows.size(), 3u) << "one race per driver";
    EXPECT_TRUE(rows.at("perfect").win);
    EXPECT_TRUE(rows.at("perfect").goalMet) << "perfect shifts meet the goal time";
    EXPECT_TRUE(rows.at("good").win) << "good shifts win the first race";
    EXPECT_FALSE(rows.at("good").goalMet) << "but only perfect shifts meet its goal time";
    EXPECT_FALSE(rows.at("late").win) << "late shifts lose it";
    EXPECT_LT(rows.at("perfect").playerTime, rows.at("good").playerTime);
    EXPECT_LT(rows.at("good").playerTime, rows.at("late").playerTime);
}

}  // namespace
