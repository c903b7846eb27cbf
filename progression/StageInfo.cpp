/*
 * Builds a stage from one catalogue row and keeps the player's selected difficulty and four
 * progress records beside it. The row gives the fixed data, while the selection and progress come
 * from the save store or a backup. Progress also decides which difficulties are open, so loading
 * and restoring both fill the records first and only then correct the selection. Saving writes the
 * selection and all four records as one batch.
 */
#include "progression/StageInfo.h"

#include <iterator>
#include <stdexcept>

#include "core/BackupTable.h"
#include "core/EncryptedPrefs.h"
#include "core/CO.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"

namespace {

// Sane bounds of the stage list's numbers.
constexpr int RACE_GOLD_MAX = 1'000'000;  // gold per race

// Fails a short row before any cell is read, so the message names the row's real fault.
const CatalogueRow& RequireColumns(const CatalogueRow& row) {
    // Returns the same row so that the check can sit inside the initializer of ID. Members are
    // initialized in declaration order, so ID has to stay the first one that reads the row; the
    // progress records also take ID as an argument.
    if (row.CellCount() < CO::STAGE_LIST_COLUMN_COUNT) {
        // The cell count doubles as the index of the first missing cell: with 13 cells the fault
        // lands on index 13, "progress expert".
        row.Fail(row.CellCount(), "a stage needs 14 cells, the line has " + std::to_string(row.CellCount()));
    }
    return row;
}

}  // namespace

const CatalogueColumnNames& StageInfo::ColumnNames() {
    // The order must match the CSV_INDEX_STAGE_LIST constants, because fault messages look the
    // name up by column index.
    static const CatalogueColumnNames NAMES = {
        "id",        "field",       "sky",         "opponent",      "stage number",  "stamina",       "gold easy",
        "gold normal", "gold hard", "gold expert", "progress easy", "progress normal", "progress hard", "progress expert",
    };
    return NAMES;
}

StageInfo::StageInfo(const CatalogueRow& row)
    : ID(RequireColumns(row).Text(CO::CSV_INDEX_STAGE_LIST_STAGE_ID)),
      FieldID(row.Text(CO::CSV_INDEX_STAGE_LIST_FIELD_ID)),
      SkyBoxID(row.Text(CO::CSV_INDEX_STAGE_LIST_SKY_BOX_ID)),
      VehicleID(row.Text(CO::CSV_INDEX_STAGE_LIST_VEHICLE_ID)),
      No(row.Text(CO::CSV_INDEX_STAGE_LIST_STAGE_NO)),
      // A race may cost at most a full tank, or the stage could never be raced.
      NeedStaminaCount(row.Int(CO::CSV_INDEX_STAGE_LIST_NEED_STAMINA_COUNT, 0, CO::PLAYER_MAX_STAMINA)),
      stageClearRewardEasy(row.Int(CO::CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_EASY, 0, RACE_GOLD_MAX)),
      stageClearRewardNormal(row.Int(CO::CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_NORMAL, 0, RACE_GOLD_MAX)),
      stageClearRewardHard(row.Int(CO::CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_HARD, 0, RACE_GOLD_MAX)),
      stageClearRewardExpert(row.Int(CO::CSV_INDEX_STAGE_LIST_STAGE_CLEAR_REWARD_EXPERT, 0, RACE_GOLD_MAX)),
      stageProgressEasy(::Difficulty::EASY, ID, row, CO::CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_EASY),
      stageProgressNormal(::Difficulty::NORMAL, ID, row, CO::CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_NORMAL),
      stageProgressHard(::Difficulty::HARD, ID, row, CO::CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_HARD),
      stageProgressExpert(::Difficulty::EXPERT, ID, row, CO::CSV_INDEX_STAGE_LIST_STAGE_PROGRESS_EXPERT) {
    // Checking goes on after a Report, so a row with both an empty ID and an unknown sky can have
    // both named; ThrowIfFaulty therefore comes last.
    if (ID.empty()) row.Report(CO::CSV_INDEX_STAGE_LIST_STAGE_ID, "a stage needs an ID");
    // DifficultyPrefsKey builds the ID into a backup key, so a separator inside the ID would break
    // that entry.
    if (!backup_table::CanCarry(ID))
        row.Report(CO::CSV_INDEX_STAGE_LIST_STAGE_ID, "\"" + ID + "\" holds \":\", which the cloud backup keeps between key and value");
    if (!ParseSkyBoxType(SkyBoxID))
        row.Report(CO::CSV_INDEX_STAGE_LIST_SKY_BOX_ID, "\"" + SkyBoxID + "\" is no sky (SUNSET, NIGHT or RAIN)");
    row.ThrowIfFaulty();
}

StageProgress& StageInfo::GetStageProgress(::Difficulty difficulty) {
    // Reuses the const overload's switch. Casting const away is legal because this overload is
    // called only on a non-const stage.
    return const_cast<StageProgress&>(static_cast<const StageInfo&>(*this).GetStageProgress(difficulty));
}

const StageProgress& StageInfo::GetStageProgress(::Difficulty difficulty) const {
    switch (difficulty) {
        case ::Difficulty::EASY: return stageProgressEasy;
        case ::Difficulty::NORMAL: return stageProgressNormal;
        case ::Difficulty::HARD: return stageProgressHard;
        case ::Difficulty::EXPERT: return stageProgressExpert;
    }
    // Reached only by a value outside the four members, such as a bad cast from an integer.
    throw std::invalid_argument("Invalid Difficulty");
}

int StageInfo::GetStageClearReward(::Difficulty difficulty) const {
    switch (difficulty) {
        case ::Difficulty::EASY: return stageClearRewardEasy;
        case ::Difficulty::NORMAL: return stageClearRewardNormal;
        case ::Difficulty::HARD: return stageClearRewardHard;
        case ::Difficulty::EXPERT: return stageClearRewardExpert;
    }
    throw std::invalid_argument("Invalid Difficulty");
}

std::string_view StageInfo::GetPathMedalImage(::Difficulty difficulty) const {
    return GetStageProgress(difficulty).GetPathMedalImage();
}

// The picture is chosen by the opponent, not by the stage ID, so stages with the same opponent
// share one.
std::string StageInfo::GetPathStageImage() const { return std::string(CO::DIR_PATH_STAGE_IMAGE) + VehicleID; }

SkyBoxType StageInfo::GetSkyBoxType() const {
    const auto sky = ParseSkyBoxType(SkyBoxID);
    // The constructor has already refused unknown skies, so this fires only if SkyBoxID was
    // changed afterwards.
    if (!sky) throw std::invalid_argument("Stage " + ID + " has an unknown sky \"" + SkyBoxID + "\"");
    return *sky;
}

bool StageInfo::IsDoneStageClearMoreThanOne() const {
    for (::Difficulty difficulty : ALL_DIFFICULTIES) {
        // One cleared difficulty is enough.
        if (GetStageProgress(difficulty).IsDoneStageClear) return true;
    }
    return false;
}

bool StageInfo::CanPlayDiffifulty(::Difficulty difficulty) const {
    // Clearing a difficulty opens the next one. EASY is open unconditionally, which guarantees
    // that KeepSelectedDifficultyOpen finds something to fall back to.
    switch (difficulty) {
        case ::Difficulty::EASY: return true;
        case ::Difficulty::NORMAL: return stageProgressEasy.IsDoneStageClear;
        case ::Difficulty::HARD: return stageProgressNormal.IsDoneStageClear;
        case ::Difficulty::EXPERT: return stageProgressHard.IsDoneStageClear;
    }
    throw std::invalid_argument("Invalid Difficulty");
}

std::string StageInfo::DifficultyPrefsKey() const {
    std::string key(PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY);
    // The ID is part of the stored key, so renaming a stage in the catalogue loses its saved
    // selection.
    key += "_" + ID;
    return key;
}

void StageInfo::SelectStageDifficulty(::Difficulty difficulty) {
    LastSelectDifficulty = difficulty;
    SaveStageInfo();
}

bool StageInfo::SaveStageInfo() const {
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    bool ok = EncryptedPrefs::SaveInt(DifficultyPrefsKey(), static_cast<int>(LastSelectDifficulty));
    // The save call stands left of "&& ok" so that it still runs after an earlier failure. The
    // commit below is likewise tried whatever ok holds, and the result is true only if everything
    // succeeded.
    for (::Difficulty difficulty : ALL_DIFFICULTIES) ok = GetStageProgress(difficulty).SaveStageProgress() && ok;
    return batch.Commit().IsOk() && ok;
}

void StageInfo::LoadStageInfo() {
    const int stored = EncryptedPrefs::LoadInt(DifficultyPrefsKey(), static_cast<int>(::Difficulty::EASY));
    // The range is tested before the cast, so a stored 7 becomes EASY and never reaches the
    // switches, which would throw.
    LastSelectDifficulty = stored >= 0 && stored <= 3 ? static_cast<::Difficulty>(stored) : ::Difficulty::EASY;
    for (::Difficulty difficulty : ALL_DIFFICULTIES) GetStageProgress(difficulty).LoadStageProgress();
    // Has to follow the loop above, since which difficulties are open depends on the loaded
    // clears.
    KeepSelectedDifficultyOpen();
}

void StageInfo::KeepSelectedDifficultyOpen() {
    // A stored selection the player has not opened (an edited save, a backup from elsewhere)
    // falls back to the highest difficulty that is open, so no race runs under a padlock.
    if (CanPlayDiffifulty(LastSelectDifficulty)) return;
    // Goes from the hardest down. With only EASY cleared and EXPERT stored, EXPERT and HARD are
    // closed and NORMAL is chosen.
    for (auto d = std::rbegin(ALL_DIFFICULTIES); d != std::rend(ALL_DIFFICULTIES); ++d) {
        if (CanPlayDiffifulty(*d)) {
            LastSelectDifficulty = *d;
            return;
        }
    }
}

void StageInfo::AppendBackupData(std::string& text) const {
    backup_table::Append(text, DifficultyPrefsKey(), static_cast<int>(LastSelectDifficulty));
    for (::Difficulty difficulty : ALL_DIFFICULTIES) {
        GetStageProgress(difficulty).AppendBackupData(text);
        // A tab follows each record, the last one included.
        text += '\t';
    }
}

bool StageInfo::RestoreFromBackupData(const BackupTable& table) {
    int stored = 0;
    // Without a readable selection the restore stops before anything in the stage has changed.
    if (!backup_table::TakeInt(table, DifficultyPrefsKey(), stored)) return false;
    LastSelectDifficulty = stored >= 0 && stored <= 3 ? static_cast<::Difficulty>(stored) : ::Difficulty::EASY;
    // A record's failure is ignored on purpose, so true means that the selection was found, not
    // that all four records were.
    for (::Difficulty difficulty : ALL_DIFFICULTIES) (void)GetStageProgress(difficulty).RestoreFromBackupData(table);
    KeepSelectedDifficultyOpen();
    return true;
}

std::string StageInfo::GetStageTitle() const {
    // No is kept as text and not as a number, so "07" goes into the title as written.
    return MarroUtil::ReplaceMark(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_STAGE_NAME),
                                  CO::MSG_REPLACE_KEY_NUMBER, No);
}
