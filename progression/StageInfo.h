#pragma once
// One stage of the catalogue: scenery, sky, opponent, stage number, stamina cost, the base
// gold per difficulty, the four per-difficulty progress records it owns, and the difficulty
// the player chose last. Owned by StageInfoListManager; copies are deep (Clone).

#include <string>
#include <string_view>

#include "vehicles/Difficulty.h"
#include "progression/SkyBoxType.h"
#include "progression/StageProgress.h"
#include "core/CatalogueTable.h"

class StageInfo {
public:
    // The base of the difficulty key; the key adds "_" and the stage ID, so it holds two
    // underscores before the ID (saves already carry that form).
    static constexpr std::string_view PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY =
        "PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY_";

    // Reads one stage-list row (at least fourteen cells; later ones are ignored); a row with
    // faults throws CatalogueError listing each of them, numbers out of range included.
    explicit StageInfo(const CatalogueRow& row);
    // The stage list's column names, as fault messages and editors call them.
    static const CatalogueColumnNames& ColumnNames();

    std::string ID;
    std::string FieldID;    // scenery template
    std::string SkyBoxID;   // a SkyBoxType name, any case; checked when the race asks
    std::string VehicleID;  // opponent in the opponent catalogue
    std::string No;         // stage number shown in the title
    int NeedStaminaCount = 0;
    ::Difficulty LastSelectDifficulty = ::Difficulty::EASY;

    StageProgress& GetStageProgress(::Difficulty difficulty);  // "Invalid Difficulty" otherwise
    const StageProgress& GetStageProgress(::Difficulty difficulty) const;
    StageProgress& GetSelectStageProgress() { return GetStageProgress(LastSelectDifficulty); }
    int GetStageClearReward(::Difficulty difficulty) const;
    std::string_view GetPathMedalImage(::Difficulty difficulty) const;
    std::string GetPathStageImage() const;
    // The localised stage name with every "#NUMBER#" replaced by No.
    std::string GetStageTitle() const;  // the opponent's thumbnail
    // Throws std::invalid_argument when SkyBoxID names no sky.
    SkyBoxType GetSkyBoxType() const;
    bool IsNeedHeadLight() const { return false; }
    bool IsDoneStageClearMoreThanOne() const;
    // EASY always; each higher difficulty once the one below has been won.
    bool CanPlayDiffifulty(::Difficulty difficulty) const;
    std::string DifficultyPrefsKey() const;

    // Sets the difficulty and saves this stage.
    void SelectStageDifficulty(::Difficulty difficulty);
    // The difficulty, then the four records EASY to EXPERT, as one commit of the save store.
    bool SaveStageInfo() const;
    // A stored difficulty outside 0..3 (a damaged or hand-edited save) selects EASY; one that
    // is still locked selects the highest open difficulty (nothing is written).
    void LoadStageInfo();

    // The difficulty entry, then the four records EASY to EXPERT, each followed by an empty
    // field. Restore needs the difficulty entry; a number outside 0..3 selects EASY (it is no
    // difficulty the game could have saved) and the records are still restored.
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    StageInfo Clone() const { return *this; }

private:
    void KeepSelectedDifficultyOpen();

    int stageClearRewardEasy = 0;  // gold of a race, per difficulty
    int stageClearRewardNormal = 0;
    int stageClearRewardHard = 0;
    int stageClearRewardExpert = 0;
    StageProgress stageProgressEasy;
    StageProgress stageProgressNormal;
    StageProgress stageProgressHard;
    StageProgress stageProgressExpert;
};
