// Stage selection and progress in the save store: keys, defaults and a restart.

#include <gtest/gtest.h>

#include "core/BackupTable.h"
#include "progression/StageInfoListManager.h"
#include "support/ScopedSaveStore.h"

#include <string>
#include <vector>

namespace {

// The rows differ in nothing but the ID, which is the part of the save keys that tells the stages
// apart.
std::string StageRow(const std::string& id) {
    return id + "\tField_Suburb\tSUNSET\tEnemy_Hatchback\t1\t3\t100\t200\t300\t400"
                "\t30.5,10,20,30,40\t28,11,21,31,41\t26,12,22,32,42\t24,13,23,33,43";
}
const std::string LIST = StageRow("S_001") + "\n" + StageRow("S_002");

TEST(StageSave, SelectionAndProgressSurviveARestart) {
    testing_support::ScopedSaveStore store;
    {
        StageInfoListManager list("stage_list", LIST);
        list.LoadStageInfo();
        StageProgress& hard = list.StageInfoList[1].GetStageProgress(Difficulty::HARD);
        hard.BestGoalTime = 12.5f;
        hard.IsDonePerfectShift = true;
        hard.IsGetRewardPerfectShift = true;
        // Without this clear, HARD would count as locked after the restart and loading would fall
        // back to a lower difficulty. The flag must therefore reach the store as well.
        list.StageInfoList[1].GetStageProgress(Difficulty::NORMAL).IsDoneStageClear = true;  // HARD is open
        // No separate save call follows, yet the checks below expect the HARD record in the store.
        // The fields therefore have to be set before the two select calls.
        list.StageInfoList[1].SelectStageDifficulty(Difficulty::HARD);
        list.SelectStage(1);
    }
    store.Reopen();
    EXPECT_EQ(EncryptedPrefs::LoadString("PREFS_KEY_LAST_SELECT_STAGE_ID", ""), "S_002");
    // HARD is stored as 2, and the default of -1 tells a missing entry from a stored EASY, which
    // is 0.
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_002", -1), 2)
        << "the difficulty key has two underscores before the stage ID";
    // 12.5 has an exact binary form, so the float can be compared for equality.
    EXPECT_EQ(EncryptedPrefs::LoadFloat("PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_002_HARD", 0), 12.5f);
    EXPECT_TRUE(EncryptedPrefs::LoadBool("PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_PERFECT_SHIFT_S_002_HARD", false));

    StageInfoListManager list("stage_list", LIST);
    list.LoadStageInfo();
    EXPECT_EQ(list.GetLastSelectStageIndex(), 1);
    StageInfo& stage = list.GetLastSelectStageInfo();
    EXPECT_EQ(stage.LastSelectDifficulty, Difficulty::HARD);
    EXPECT_EQ(stage.GetSelectStageProgress().BestGoalTime, 12.5f);
    EXPECT_TRUE(stage.GetSelectStageProgress().IsDonePerfectShift);
    EXPECT_FALSE(stage.GetSelectStageProgress().IsNextStageUnLock);
    EXPECT_EQ(list.StageInfoList[0].GetStageProgress(Difficulty::EASY).BestGoalTime, 999.0f);
}

TEST(StageSave, DamagedDifficultyAndEmptyList) {
    testing_support::ScopedSaveStore store;
    // 7 lies past EXPERT, which is 3. Kept as it is, it would make the progress lookup throw as
    // soon as the stage was used, so loading must replace it with EASY.
    EncryptedPrefs::SaveInt("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001", 7);
    StageInfoListManager list("stage_list", LIST);
    list.LoadStageInfo();
    EXPECT_EQ(list.StageInfoList[0].LastSelectDifficulty, Difficulty::EASY);
    EXPECT_NO_THROW(list.StageInfoList[0].GetSelectStageProgress());

    // Blank lines give a list with no stages. Building it is accepted; the error comes when the
    // save is loaded into it.
    StageInfoListManager empty("stage_list", "\n\n");
    EXPECT_THROW(empty.LoadStageInfo(), std::runtime_error);
}

// A stored difficulty the player has not opened (an edited save, a backup from elsewhere) is
// never selected: the highest open one is, and nothing is written on loading.
TEST(StageSave, ALockedStoredDifficultyFallsBackToTheHighestOpenOne) {
    struct Case {
        int stored;
        std::vector<Difficulty> cleared;
        Difficulty selected;
    };
    // EASY is open from the start, and a higher difficulty opens when the one just below it is
    // cleared, whatever lies further down. In the last row EXPERT needs HARD, which is not
    // cleared, but NORMAL is, so HARD is the highest open one even though EASY was never won.
    const Case cases[] = {
        {3, {}, Difficulty::EASY},
        {3, {Difficulty::EASY}, Difficulty::NORMAL},
        {2, {Difficulty::EASY, Difficulty::NORMAL}, Difficulty::HARD},
        {3, {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD}, Difficulty::EXPERT},
        {1, {Difficulty::EASY, Difficulty::NORMAL}, Difficulty::NORMAL},  // open, kept
        {2, {Difficulty::NORMAL}, Difficulty::HARD},                      // open: NORMAL was won
        {3, {Difficulty::NORMAL}, Difficulty::HARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new store for each case keeps the clears of one case from opening difficulties in the
        // next.
        testing_support::ScopedSaveStore store;
        EncryptedPrefs::SaveInt("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001", c.stored);
        // The clears must be in the store before the list loads, because loading decides from them
        // which difficulties are open.
        for (Difficulty d : c.cleared)
            EncryptedPrefs::SaveBool(std::string("PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_") +
                                         std::string(DifficultyName(d)), true);
        StageInfoListManager list("stage_list", LIST);
        list.LoadStageInfo();
        EXPECT_EQ(list.StageInfoList[0].LastSelectDifficulty, c.selected);
        EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001", -1), c.stored);

        // A backup that selects it restores the same way (its progress entries left out: the
        // records keep what the save gave them).
        BackupTable backup;
        backup.Add("PREFS_KEY_LAST_SELECT_STAGE_ID", "S_001");
        backup.Add("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001", std::to_string(c.stored));
        // Loading has already put the expected value here. Resetting it makes the check below
        // depend on what the restore does, except in the first case, which expects EASY anyway.
        list.StageInfoList[0].LastSelectDifficulty = Difficulty::EASY;
        ASSERT_TRUE(list.RestoreFromBackupData(backup));
        EXPECT_EQ(list.StageInfoList[0].LastSelectDifficulty, c.selected);
    }
}

}  // namespace
