#pragma once
// The stage catalogue ("Texts/Stages/stage_list") in carousel order and the player's stage
// selection. GameManager owns the one instance for the life of the game. The position in the
// list is the stage index of the carousel, the unlock rule and the quests.

#include <string>
#include <string_view>
#include <vector>

#include "progression/StageInfo.h"

class StageInfoListManager {
public:
    static constexpr std::string_view PREFS_KEY_LAST_SELECT_STAGE_ID = "PREFS_KEY_LAST_SELECT_STAGE_ID";

    // Parses decoded stage-list text; `resource` names it in error messages.
    StageInfoListManager(const std::string& resource, std::string_view decodedText);
    // Loads and decodes the encrypted resource ("Texts/Stages/stage_list") and parses it.
    explicit StageInfoListManager(const std::string& resourcePath);

    std::vector<StageInfo> StageInfoList;
    std::string LastSelectStageID;

    // The first stage whose ID is LastSelectStageID; 0 when none matches.
    int GetLastSelectStageIndex() const;
    StageInfo& GetLastSelectStageInfo();
    // The title of the stage after the selected one; empty on the last stage.
    const StageInfo* GetNextStageOfLastSelectedStage() const;
    std::string GetNextStageTitleOfLastSelectedStage() const;
    // Stage 0 always; any other once the stage before it was won on some difficulty; false
    // past the last stage.
    bool CanPlayStage(int stageIndex) const;
    // Goals done, over every stage and difficulty, whose gold has not been collected yet.
    int GetCanReceiveRewardItemCount() const;

    // Selects the stage at that index and saves the whole catalogue.
    void SelectStage(int stageIndex);
    // The selection (default the first stage; an empty list throws std::runtime_error), then
    // every stage.
    void LoadStageInfo();
    // The selection, then every stage, as one commit of the save store.
    bool SaveStageInfo() const;

    // The selection entry, then every stage's entries. Restore needs the selection; each stage
    // restores what it finds (a stage the backup does not know keeps the device's state).
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    StageInfoListManager Clone() const { return *this; }
};
