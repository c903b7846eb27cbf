// Merging race results into a stage record: best times, goals, the unlock flag, medals, keys.

#include <gtest/gtest.h>

#include "progression/StageProgress.h"

namespace {

// Feeds race results into a stage record and checks what the record keeps. Record makes a fresh
// one with a goal time of 30.5 s and gold from 100 to 400, and Race makes a result measured
// against the same 30.5 s. ReflectRaceResult merges the two: the best time drops to a faster race
// whether it was won or lost, while goals are gained from won races and then stay. Stars, medals
// and image paths are worked out from those goals.
StageProgress Record(Difficulty difficulty = Difficulty::EASY) {
    CatalogueRow row("Texts/Stages/stage_list", 1, {"30.5,100,200,300,400"});
    return StageProgress(difficulty, "S_001", row, 0);
}

// The constructor takes the time to reach and GoalTime is the time driven. Whether the goal time
// was met is not a flag to set here: it follows from comparing the two, and a tie counts as met.
RaceResult Race(float time, bool won, bool perfect = false, bool noZombie = false) {
    RaceResult r(30.5f);
    r.GoalTime = time;
    r.IsDoneStageClear = won;
    r.IsDonePerfectShift = perfect;
    r.IsDoneDefeatZombie = noZombie;
    return r;
}

TEST(RaceResult, GoalTimeTieAndStars) {
    RaceResult tie = Race(30.5f, false, true);
    EXPECT_TRUE(tie.IsDoneGoalTime());
    EXPECT_EQ(tie.GetStarCount(), 2) << "a lost race still counts its goal time and shifts";
    EXPECT_EQ(tie.GetPathStarImage(StageProgressType::GOAL_TIME), "Images/UI/icon_star_on");
    EXPECT_EQ(tie.GetPathStarImage(StageProgressType::STAGE_CLEAR), "Images/UI/icon_star_off");
    EXPECT_FALSE(Race(30.51f, true).IsDoneGoalTime());
    EXPECT_THROW(tie.GetPathStarImage(static_cast<StageProgressType>(4)), std::invalid_argument);
}

TEST(StageProgress, LostRaceLowersTheRecordButReachesNoGoal) {
    StageProgress p = Record();
    // Taken alone this result would earn three stars, but losing the race keeps all of them out of
    // the record. Only the best time moves.
    p.ReflectRaceResult(Race(20.0f, false, true, true));
    EXPECT_EQ(p.BestGoalTime, 20.0f);
    EXPECT_EQ(p.GetStarCount(), 0);
    EXPECT_FALSE(p.IsDoneGoalTime);
    EXPECT_FALSE(p.IsNextStageUnLock);
    p.ReflectRaceResult(Race(25.0f, true));
    EXPECT_EQ(p.BestGoalTime, 20.0f) << "a slower race keeps the record";
}

TEST(StageProgress, GoalsAccumulateAcrossRaces) {
    StageProgress p = Record();
    // The win at 40 s brings two goals, the clear and the zombies, and misses 30.5 s. The next
    // race adds the goal time and the last one the perfect shift. The medal number is five minus
    // the stars, so it goes 03, 02, 01, with 05 for an untouched record.
    p.ReflectRaceResult(Race(40.0f, true, false, true));
    EXPECT_EQ(p.GetStarCount(), 2);
    EXPECT_EQ(p.GetPathMedalImage(), "Images/UI/icon_medal_03");
    p.ReflectRaceResult(Race(30.5f, true));  // meets the goal time exactly, nothing else
    EXPECT_EQ(p.GetStarCount(), 3);
    EXPECT_EQ(p.GetPathMedalImage(), "Images/UI/icon_medal_02");
    EXPECT_TRUE(p.IsDoneDefeatZombie) << "done flags are never cleared";
    EXPECT_EQ(p.GetPathStarImage(StageProgressType::PERFECT_SHIFT), "Images/UI/icon_star_off");
    p.ReflectRaceResult(Race(29.0f, true, true));
    EXPECT_EQ(p.GetPathMedalImage(), "Images/UI/icon_medal_01");
    EXPECT_EQ(Record().GetPathMedalImage(), "Images/UI/icon_medal_05");
    StageProgress one = Record();
    // Set by hand, because a won race would bring the stage clear along with the goal time and
    // make two stars.
    one.IsDoneGoalTime = true;
    EXPECT_EQ(one.GetPathMedalImage(), "Images/UI/icon_medal_04");
}

TEST(StageProgress, FirstWinOnEasyRaisesTheUnlockFlag) {
    StageProgress easy = Record(Difficulty::EASY);
    easy.ReflectRaceResult(Race(40.0f, true));
    EXPECT_TRUE(easy.IsNextStageUnLock);
    easy.ReflectRaceResult(Race(41.0f, false));
    EXPECT_TRUE(easy.IsNextStageUnLock) << "a lost race leaves the flag";
    // A win writes the flag anew, and it is true only if the stage was not yet cleared on EASY.
    // This second win therefore turns it off.
    easy.ReflectRaceResult(Race(40.0f, true));
    EXPECT_FALSE(easy.IsNextStageUnLock) << "the second win is no first win";

    // A first win on NORMAL leaves the flag down, since the next stage opens through EASY.
    StageProgress normal = Record(Difficulty::NORMAL);
    normal.ReflectRaceResult(Race(40.0f, true));
    EXPECT_FALSE(normal.IsNextStageUnLock);
}

TEST(StageProgress, RewardFlagsAndInvalidGoals) {
    StageProgress p = Record();
    p.SetRewardGoldReceived(StageProgressType::GOAL_TIME);
    EXPECT_TRUE(p.GetIsGetRewardGold(StageProgressType::GOAL_TIME));
    EXPECT_FALSE(p.GetIsGetRewardGold(StageProgressType::STAGE_CLEAR));
    EXPECT_EQ(p.GetRewardGold(StageProgressType::PERFECT_SHIFT), 300);
    const auto bad = static_cast<StageProgressType>(7);
    // The plus sign turns each lambda into a plain function pointer. Without it every lambda would
    // have a type of its own, and the loop could not deduce one type for the list.
    for (auto call : {+[](StageProgress& s, StageProgressType t) { s.GetIsDoneProgress(t); },
                      +[](StageProgress& s, StageProgressType t) { s.GetIsGetRewardGold(t); },
                      +[](StageProgress& s, StageProgressType t) { s.GetRewardGold(t); },
                      +[](StageProgress& s, StageProgressType t) { s.SetRewardGoldReceived(t); },
                      +[](StageProgress& s, StageProgressType t) { s.ProgressTitleKey(t); }}) {
        try {
            call(p, bad);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid stage progress type");
        }
    }
}

TEST(StageProgress, SaveKeysCarryStageAndDifficulty) {
    StageProgress hard = Record(Difficulty::HARD);
    // Saved progress is found again by this exact form, so a change to the separator or the
    // difficulty name would leave existing saves unread.
    EXPECT_EQ(hard.GeneratePrefsSubKey(), "S_001_HARD");
    EXPECT_EQ(hard.PrefsKey(StageProgress::PREFS_KEY_STAGE_PROGRESS_BEST_TIME),
              "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_HARD");
}

}  // namespace
