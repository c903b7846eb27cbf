/*
 * Builds the ordered stage list from the catalogue and keeps the player's selection as a stage ID,
 * which is turned into a position each time one is needed. The constructors fill only the list;
 * LoadStageInfo then brings in the selection and each stage's saved state. Next stage and
 * unlocking both follow from list order, so moving a row changes them.
 */
#include "progression/StageInfoListManager.h"

#include <stdexcept>

#include "core/BackupTable.h"
#include "core/EncryptedPrefs.h"

StageInfoListManager::StageInfoListManager(const std::string& resource, std::string_view decodedText) {
    const CatalogueTable table(resource, decodedText, StageInfo::ColumnNames());
    StageInfoList.reserve(table.Rows().size());
    table.ReadEveryRow([this](const CatalogueRow& row) { StageInfoList.emplace_back(row); });
}

StageInfoListManager::StageInfoListManager(const std::string& resourcePath)
    : StageInfoListManager(resourcePath, CatalogueTable::LoadDecoded(resourcePath)) {}

int StageInfoListManager::GetLastSelectStageIndex() const {
    for (std::size_t i = 0; i < StageInfoList.size(); ++i) {
        if (StageInfoList[i].ID == LastSelectStageID) return static_cast<int>(i);
    }
    return 0;
}

StageInfo& StageInfoListManager::GetLastSelectStageInfo() {
    // The index is 0 for an empty list too, so it can't be used unchecked.
    if (StageInfoList.empty()) throw std::out_of_range("The stage list is empty");
    return StageInfoList[static_cast<std::size_t>(GetLastSelectStageIndex())];
}

// The pointer leads into StageInfoList and dangles once the vector reallocates. With four stages
// and index 3 selected, next is 4 and the result is null.
const StageInfo* StageInfoListManager::GetNextStageOfLastSelectedStage() const {
    const std::size_t next = static_cast<std::size_t>(GetLastSelectStageIndex()) + 1;
    return next < StageInfoList.size() ? &StageInfoList[next] : nullptr;
}

bool StageInfoListManager::CanPlayStage(int stageIndex) const {
    // Negative indexes pass as well, and 0 passes even when the list is empty.
    if (stageIndex <= 0) return true;
    if (static_cast<std::size_t>(stageIndex) >= StageInfoList.size()) return false;  // no such stage
    return StageInfoList[static_cast<std::size_t>(stageIndex) - 1].IsDoneStageClearMoreThanOne();
}

int StageInfoListManager::GetCanReceiveRewardItemCount() const {
    int count = 0;
    for (const StageInfo& stage : StageInfoList) {
        for (Difficulty difficulty : ALL_DIFFICULTIES) {
            const StageProgress& progress = stage.GetStageProgress(difficulty);
            for (StageProgressType type : ALL_STAGE_PROGRESS_TYPES) {
                // A stage with three goals done on EASY and one of them collected adds 2.
                if (progress.GetIsDoneProgress(type) && !progress.GetIsGetRewardGold(type)) ++count;
            }
        }
    }
    return count;
}

void StageInfoListManager::SelectStage(int stageIndex) {
    // A negative index becomes a huge unsigned one, so at() throws before the selection changes or
    // anything is saved.
    LastSelectStageID = StageInfoList.at(static_cast<std::size_t>(stageIndex)).ID;
    SaveStageInfo();
}

void StageInfoListManager::LoadStageInfo() {
    if (StageInfoList.empty()) throw std::runtime_error("The stage list has no stage");
    LastSelectStageID = EncryptedPrefs::LoadString(PREFS_KEY_LAST_SELECT_STAGE_ID, StageInfoList.front().ID);
    // No catalogue ID holds the backup's separators; a stored one that does would make every
    // backup unreadable, and is taken as never chosen.
    if (!backup_table::CanCarry(LastSelectStageID)) LastSelectStageID = StageInfoList.front().ID;
    for (StageInfo& stage : StageInfoList) stage.LoadStageInfo();
}

bool StageInfoListManager::SaveStageInfo() const {
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    bool ok = EncryptedPrefs::SaveString(PREFS_KEY_LAST_SELECT_STAGE_ID, LastSelectStageID);
    // The save call stands before "&& ok" so that one failed stage doesn't keep the later ones
    // from being written.
    for (const StageInfo& stage : StageInfoList) ok = stage.SaveStageInfo() && ok;
    // Commit comes first for the same reason: it runs even after a failed write.
    return batch.Commit().IsOk() && ok;
}

void StageInfoListManager::AppendBackupData(std::string& text) const {
    backup_table::Append(text, PREFS_KEY_LAST_SELECT_STAGE_ID, LastSelectStageID);
    for (const StageInfo& stage : StageInfoList) stage.AppendBackupData(text);
}

bool StageInfoListManager::RestoreFromBackupData(const BackupTable& table) {
    if (!backup_table::TakeString(table, std::string(PREFS_KEY_LAST_SELECT_STAGE_ID), LastSelectStageID)) return false;
    // A stage's failure is dropped, so true means only that the selection was read.
    for (StageInfo& stage : StageInfoList) (void)stage.RestoreFromBackupData(table);
    return true;
}

std::string StageInfoListManager::GetNextStageTitleOfLastSelectedStage() const {
    const StageInfo* next = GetNextStageOfLastSelectedStage();
    return next ? next->GetStageTitle() : std::string();
}
