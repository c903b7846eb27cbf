// The stage catalogue: reading the list, the unlock rules, the selection and the goal count.

#include <gtest/gtest.h>

#include <string>

#include "progression/StageInfoListManager.h"

namespace {

// The malformed-row test looks for this path in the error text, while the rows come in the
// constructor's second argument.
const char* const RESOURCE = "Texts/Stages/stage_list";

// Builds one row of 14 tab-separated cells without a line end. Cell 3 is the sky, 5 the number, 6
// the stamina, 7 to 10 the clear rewards and 11 to 14 the goals, both from EASY to EXPERT. A goal
// cell holds the target time and four gold amounts: stage clear first, perfect shift third,
// zombies last. Adding a cell shifts the columns expected below.
std::string StageRow(const std::string& id, const std::string& sky = "SUNSET", const std::string& no = "1") {
    return id + "\tField_Suburb\t" + sky + "\tEnemy_" + id + "\t" + no +
           "\t3\t100\t200\t300\t400\t30.5,10,20,30,40\t28.25,11,21,31,41\t26,12,22,32,42\t24,13,23,33,43";
}

// The first row ends in CRLF with an empty line after it, the second ends in LF, and the third
// carries two cells past the fourteenth. Exactly three stages must still come out.
StageInfoListManager ThreeStages() {
    return StageInfoListManager(RESOURCE, StageRow("S_1", "SUNSET", "1") + "\r\n\r\n" + StageRow("S_2", "rain", "2") +
                                              "\n" + StageRow("S_3", "Night", "3") + "\textra\tcells\n");
}

TEST(StageCatalogue, ReadsRowsAndProgressCells) {
    StageInfoListManager list = ThreeStages();
    ASSERT_EQ(list.StageInfoList.size(), 3u);
    const StageInfo& s = list.StageInfoList[1];
    EXPECT_EQ(s.ID, "S_2");
    EXPECT_EQ(s.FieldID, "Field_Suburb");
    EXPECT_EQ(s.VehicleID, "Enemy_S_2");
    EXPECT_EQ(s.No, "2");
    EXPECT_EQ(s.NeedStaminaCount, 3);
    EXPECT_EQ(s.GetPathStageImage(), "Images/Vehicles/Enemy_S_2");
    EXPECT_EQ(s.GetStageClearReward(Difficulty::HARD), 300);
    EXPECT_EQ(s.LastSelectDifficulty, Difficulty::EASY);
    EXPECT_FALSE(s.IsNeedHeadLight());

    const StageProgress& normal = s.GetStageProgress(Difficulty::NORMAL);
    EXPECT_EQ(normal.StageID, "S_2");
    EXPECT_EQ(normal.Difficulty, Difficulty::NORMAL);
    EXPECT_FLOAT_EQ(normal.TargetGoalTime, 28.25f);
    EXPECT_EQ(normal.GetRewardGold(StageProgressType::STAGE_CLEAR), 11);
    EXPECT_EQ(normal.GetRewardGold(StageProgressType::DEFEAT_ZOMBIE), 41);
    // No save has been loaded, so this is the record's starting value; no cell of the row holds
    // 999.
    EXPECT_EQ(normal.BestGoalTime, 999.0f);
    EXPECT_EQ(s.GetStageProgress(Difficulty::EXPERT).RewardGoldPerfectShift, 33);

    // EASY to EXPERT are 0 to 3, so 4 and -1 lie just outside either end and must throw instead of
    // picking some record.
    EXPECT_THROW(s.GetStageProgress(static_cast<Difficulty>(4)), std::invalid_argument);
    EXPECT_THROW(s.GetStageClearReward(static_cast<Difficulty>(-1)), std::invalid_argument);
    EXPECT_THROW(s.CanPlayDiffifulty(static_cast<Difficulty>(4)), std::invalid_argument);
}

TEST(StageCatalogue, SkyNamesIgnoreCase) {
    StageInfoListManager list = ThreeStages();
    EXPECT_EQ(list.StageInfoList[0].GetSkyBoxType(), SkyBoxType::SUNSET);
    EXPECT_EQ(list.StageInfoList[1].GetSkyBoxType(), SkyBoxType::RAIN);
    EXPECT_EQ(list.StageInfoList[2].GetSkyBoxType(), SkyBoxType::NIGHT);
    // A sky no stage can show is refused with the catalogue, never met in a race.
    try {
        StageInfoListManager bad(RESOURCE, StageRow("S_X", "FOG"));
        ADD_FAILURE() << "a stage with the sky FOG was read";
    } catch (const CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find(R"(column "sky": "FOG" is no sky)"), std::string::npos) << e.what();
    }
}

TEST(StageCatalogue, UnlockChain) {
    StageInfoListManager list = ThreeStages();
    auto& stages = list.StageInfoList;
    // A fresh game: only stage 0 and only its EASY.
    EXPECT_TRUE(list.CanPlayStage(0));
    EXPECT_FALSE(list.CanPlayStage(1));
    EXPECT_FALSE(list.CanPlayStage(2));
    EXPECT_TRUE(stages[0].CanPlayDiffifulty(Difficulty::EASY));
    EXPECT_FALSE(stages[0].CanPlayDiffifulty(Difficulty::NORMAL));

    // The flag is set on the record in the list, and the checks below see it without a save or
    // reload. This one clear opens both NORMAL here and the next stage.
    stages[0].GetStageProgress(Difficulty::EASY).IsDoneStageClear = true;
    EXPECT_TRUE(stages[0].CanPlayDiffifulty(Difficulty::NORMAL));
    EXPECT_FALSE(stages[0].CanPlayDiffifulty(Difficulty::HARD));
    EXPECT_TRUE(list.CanPlayStage(1));
    EXPECT_FALSE(list.CanPlayStage(2));
    EXPECT_TRUE(stages[1].CanPlayDiffifulty(Difficulty::EASY));
    EXPECT_FALSE(stages[1].CanPlayDiffifulty(Difficulty::NORMAL)) << "clearing stage 0 opens no difficulty of 1";

    stages[0].GetStageProgress(Difficulty::NORMAL).IsDoneStageClear = true;
    EXPECT_TRUE(stages[0].CanPlayDiffifulty(Difficulty::HARD));
    EXPECT_FALSE(stages[1].CanPlayDiffifulty(Difficulty::NORMAL));
    stages[0].GetStageProgress(Difficulty::HARD).IsDoneStageClear = true;
    EXPECT_TRUE(stages[0].CanPlayDiffifulty(Difficulty::EXPERT));
    // Stage 0 has three clears by now, but stage 2 depends on stage 1, which has none.
    EXPECT_FALSE(list.CanPlayStage(2));

    // Past the last stage there is nothing to play, whatever the last stage's state.
    stages[1].GetStageProgress(Difficulty::EASY).IsDoneStageClear = true;
    stages[2].GetStageProgress(Difficulty::EASY).IsDoneStageClear = true;
    EXPECT_TRUE(list.CanPlayStage(2));
    // Index 3 equals the list's size and its predecessor is cleared, so a test of the predecessor
    // alone would wrongly say yes. Index 4 has no predecessor in the list at all.
    EXPECT_FALSE(list.CanPlayStage(3));
    EXPECT_FALSE(list.CanPlayStage(4));
}

TEST(StageCatalogue, SelectionAndNextStage) {
    StageInfoListManager list = ThreeStages();
    EXPECT_EQ(list.GetLastSelectStageIndex(), 0) << "nothing selected yet selects the first stage";
    list.LastSelectStageID = "S_2";
    EXPECT_EQ(list.GetLastSelectStageInfo().ID, "S_2");
    // The next stage comes as a pointer because the last stage has none, so callers must check for
    // null.
    EXPECT_EQ(list.GetNextStageOfLastSelectedStage()->ID, "S_3");
    list.LastSelectStageID = "S_3";
    EXPECT_EQ(list.GetNextStageOfLastSelectedStage(), nullptr);
    list.LastSelectStageID = "S_removed";
    EXPECT_EQ(list.GetLastSelectStageIndex(), 0);
}

TEST(StageCatalogue, CountsGoalsWhoseGoldIsWaiting) {
    StageInfoListManager list = ThreeStages();
    EXPECT_EQ(list.GetCanReceiveRewardItemCount(), 0);
    // Both records are taken by reference: flags set on a copy would leave the count at 0. Two
    // goals here and one on stage 2 make 3.
    StageProgress& a = list.StageInfoList[0].GetStageProgress(Difficulty::EASY);
    a.IsDoneStageClear = a.IsDoneDefeatZombie = true;
    StageProgress& b = list.StageInfoList[2].GetStageProgress(Difficulty::EXPERT);  // a locked stage counts too
    b.IsDoneGoalTime = true;
    EXPECT_EQ(list.GetCanReceiveRewardItemCount(), 3);
    a.SetRewardGoldReceived(StageProgressType::STAGE_CLEAR);
    EXPECT_EQ(list.GetCanReceiveRewardItemCount(), 2);
}

TEST(StageCatalogue, CloneIsDeep) {
    StageInfoListManager list = ThreeStages();
    list.LastSelectStageID = "S_2";
    StageInfoListManager copy = list.Clone();
    // The original is changed after the copy is made, so a record shared between the two would
    // show 12 in the copy.
    list.StageInfoList[1].GetStageProgress(Difficulty::HARD).BestGoalTime = 12.0f;
    list.StageInfoList[1].LastSelectDifficulty = Difficulty::HARD;
    EXPECT_EQ(copy.StageInfoList[1].GetStageProgress(Difficulty::HARD).BestGoalTime, 999.0f);
    EXPECT_EQ(copy.StageInfoList[1].LastSelectDifficulty, Difficulty::EASY);
    EXPECT_EQ(copy.LastSelectStageID, "S_2");
}

TEST(StageCatalogue, MalformedRowsNameLineAndColumn) {
    std::string shortRow = StageRow("S_B");
    // Cutting from the last tab leaves 13 cells, so the missing one is column 14.
    shortRow = shortRow.substr(0, shortRow.rfind('\t'));
    std::string fewValues = StageRow("S_B");
    // The EASY goal cell loses its last gold amount, leaving four values where five are needed.
    fewValues.replace(fewValues.find("30.5,10,20,30,40"), 16, "30.5,10,20,30");
    std::string badStamina = StageRow("S_B");
    // The search includes both tabs, so it finds the stamina cell and not the 3 inside 30.5 or
    // 300. It relies on the number cell before it being 1.
    badStamina.replace(badStamina.find("\t3\t"), 3, "\tthree\t");
    const std::pair<std::string, int> cases[] = {{shortRow, 14}, {fewValues, 11}, {badStamina, 6}};
    for (const auto& [row, column] : cases) {
        try {
            StageInfoListManager list(RESOURCE, StageRow("S_A") + "\n" + row);
            ADD_FAILURE() << "no error for " << row;
        } catch (const CatalogueError& e) {
            EXPECT_EQ(e.Line(), 2);
            EXPECT_EQ(e.Column(), column) << e.what();
            EXPECT_NE(std::string(e.what()).find(RESOURCE), std::string::npos);
        }
    }
}

}  // namespace
