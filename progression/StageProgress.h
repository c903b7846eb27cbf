#pragma once
// The record of one stage at one difficulty: the goal data from the stage list (goal time and
// the gold of the four goals) and the player's state (best time, goals done, goal gold
// received). Owned by its StageInfo. Goal data is never saved, so a new stage list retunes
// existing saves; the player's state is saved under nine keys ending in "_<stage>_<DIFFICULTY>".

#include <array>
#include <string>
#include <utility>
#include <string_view>

#include "vehicles/Difficulty.h"
#include "progression/RaceResult.h"
#include "core/TextManager.h"
#include "progression/StageProgressType.h"
#include "core/BackupTable.h"
#include "core/CatalogueTable.h"

class StageProgress {
public:
    // Save-store base keys, in save order.
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_BEST_TIME = "PREFS_KEY_STAGE_PROGRESS_BEST_TIME";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR =
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_DONE_GOAL_TIME =
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_GOAL_TIME";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_DONE_PERFECT_SHIFT =
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_PERFECT_SHIFT";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_DONE_DEFEAT_ZOMBIE =
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_DEFEAT_ZOMBIE";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_STAGE_CLEAR =
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_STAGE_CLEAR";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_GOAL_TIME =
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_GOAL_TIME";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_PERFECT_SHIFT =
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_PERFECT_SHIFT";
    static constexpr std::string_view PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_DEFEAT_ZOMBIE =
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_DEFEAT_ZOMBIE";

    // Reads the progress cell at `column` of a stage row ("goal time,clear,time,perfect,zombie").
    StageProgress(::Difficulty difficulty, std::string stageID, const CatalogueRow& row, std::size_t column);

    std::string StageID;
    ::Difficulty Difficulty;
    float TargetGoalTime = 0;  // s
    int RewardGoldStageClear = 0;
    int RewardGoldGoalTime = 0;
    int RewardGoldPerfectShift = 0;
    int RewardGoldDefeatZombie = 0;
    float BestGoalTime;  // s; 999 = no record
    bool IsDoneStageClear = false;
    bool IsDoneGoalTime = false;
    bool IsDonePerfectShift = false;
    bool IsDoneDefeatZombie = false;
    bool IsGetRewardStageClear = false;
    bool IsGetRewardGoalTime = false;
    bool IsGetRewardPerfectShift = false;
    bool IsGetRewardDefeatZombie = false;
    bool IsNextStageUnLock = false;  // the last won race was the first win on EASY; never saved

    StageProgress Clone() const { return *this; }

    // Every operation taking a goal throws "Invalid stage progress type" for other values.
    bool GetIsDoneProgress(StageProgressType type) const;
    bool GetIsGetRewardGold(StageProgressType type) const;
    int GetRewardGold(StageProgressType type) const;
    void SetRewardGoldReceived(StageProgressType type);  // the caller saves
    int GetStarCount() const;
    std::string_view GetPathMedalImage() const;
    std::string_view GetPathStarImage(StageProgressType type) const;
    // Text keys of the goal's caption and of the difficulty's caption.
    std::string_view ProgressTitleKey(StageProgressType type) const;
    std::string_view DifficultyTitleKey() const;  // "Invalid stage difficulty type" otherwise
    // The goal's text (the goal time written as a race time) and the difficulty's caption.
    std::string GetProgressTitle(StageProgressType type) const;
    std::string GetDifficultyTitle() const { return TextManager::Get(DifficultyTitleKey()); }

    // Merges one race: the best time always, the goals only when the race was won.
    void ReflectRaceResult(const RaceResult& result);

    // "<StageID>_<DIFFICULTY>"
    std::string GeneratePrefsSubKey() const;
    // A base key joined to this record's sub key.
    std::string PrefsKey(std::string_view baseKey) const;

    // The nine entries in the order of the base keys above; Save is one commit, false when it
    // could not be written. Missing entries load as no record and nothing done.
    bool SaveStageProgress() const;
    void LoadStageProgress();

    // The nine entries as backup text, in save order. Restore takes them in that order and
    // stops at the first one missing or unreadable; true only when all nine were taken.
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    // The base keys of the eight flags with the flag each names, in save order (after the best time).
    static std::array<std::pair<std::string_view, bool StageProgress::*>, 8> FlagKeys();
};
