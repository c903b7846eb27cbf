/*
 * Turns one catalogue cell into goal data, merges race results into the player's best time and
 * flags, and moves that state to and from the save store and backup text. Done flags and
 * gold-received flags are separate, so a goal can be done while its gold still waits. Stars, medal
 * and images are worked out from the done flags on request. Save, load, backup and restore share
 * FlagKeys and PrefsKey, which keeps their key names in step. Race results and collected gold stay
 * in memory until SaveStageProgress runs.
 */
#include "progression/StageProgress.h"

#include <algorithm>
#include <stdexcept>

#include "core/EncryptedPrefs.h"
#include "core/CO.h"
#include "core/MarroUtil.h"

namespace {

// Marked noreturn so the value-returning switches below may end with this call. Those switches
// have no default, which lets a compiler warn when a new goal lacks a case; at run time only a
// value outside the enum gets here.
[[noreturn]] void InvalidType() { throw std::invalid_argument("Invalid stage progress type"); }

}  // namespace

StageProgress::StageProgress(::Difficulty difficulty, std::string stageID, const CatalogueRow& row,
                             std::size_t column)
    : StageID(std::move(stageID)), Difficulty(difficulty), BestGoalTime(CO::NO_CORCE_RECORD_TIME) {
    // A cell such as "75,100,200,300,400" means a goal time of 75 s and 100, 200, 300 and 400 gold
    // for clear, time, perfect shift and zombie.
    const std::vector<std::string> values =
        row.Parts(column, ',', CO::STAGE_PROGRESS_VALUE_COUNT, "a progress cell (goal time and four rewards)");
    // A goal time beyond "no record" (999 s) could never be shown or met; gold once per goal.
    constexpr float GOAL_TIME_MIN = 1.0f;
    constexpr int GOAL_GOLD_MAX = 1'000'000;
    // Each value is read with its permitted range: the goal time from 1 s up to the no-record
    // time, each gold amount from 0 to 1,000,000.
    TargetGoalTime =
        row.FloatOf(values[CO::CSV_INDEX_STAGE_PROGRESS_TARGET_GOAL_TIME], column, GOAL_TIME_MIN, CO::NO_CORCE_RECORD_TIME);
    RewardGoldStageClear = row.IntOf(values[CO::CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_STAGE_CLEAR], column, 0, GOAL_GOLD_MAX);
    RewardGoldGoalTime = row.IntOf(values[CO::CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_GOAL_TIME], column, 0, GOAL_GOLD_MAX);
    RewardGoldPerfectShift =
        row.IntOf(values[CO::CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_PERFECT_SHIFT], column, 0, GOAL_GOLD_MAX);
    RewardGoldDefeatZombie =
        row.IntOf(values[CO::CSV_INDEX_STAGE_PROGRESS_REWARD_GOLD_DEFEAT_ZOMBIE], column, 0, GOAL_GOLD_MAX);
}

bool StageProgress::GetIsDoneProgress(StageProgressType type) const {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: return IsDoneStageClear;
        case StageProgressType::GOAL_TIME: return IsDoneGoalTime;
        case StageProgressType::PERFECT_SHIFT: return IsDonePerfectShift;
        case StageProgressType::DEFEAT_ZOMBIE: return IsDoneDefeatZombie;
    }
    InvalidType();
}

bool StageProgress::GetIsGetRewardGold(StageProgressType type) const {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: return IsGetRewardStageClear;
        case StageProgressType::GOAL_TIME: return IsGetRewardGoalTime;
        case StageProgressType::PERFECT_SHIFT: return IsGetRewardPerfectShift;
        case StageProgressType::DEFEAT_ZOMBIE: return IsGetRewardDefeatZombie;
    }
    InvalidType();
}

int StageProgress::GetRewardGold(StageProgressType type) const {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: return RewardGoldStageClear;
        case StageProgressType::GOAL_TIME: return RewardGoldGoalTime;
        case StageProgressType::PERFECT_SHIFT: return RewardGoldPerfectShift;
        case StageProgressType::DEFEAT_ZOMBIE: return RewardGoldDefeatZombie;
    }
    InvalidType();
}

// Only marks the gold as collected: it neither checks that the goal is done nor pays anything out.
// Once marked, the goal no longer counts in GetCanReceiveRewardItemCount.
void StageProgress::SetRewardGoldReceived(StageProgressType type) {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: IsGetRewardStageClear = true; return;
        case StageProgressType::GOAL_TIME: IsGetRewardGoalTime = true; return;
        case StageProgressType::PERFECT_SHIFT: IsGetRewardPerfectShift = true; return;
        case StageProgressType::DEFEAT_ZOMBIE: IsGetRewardDefeatZombie = true; return;
    }
    InvalidType();
}

// Each done flag converts to 0 or 1, so the sum runs from 0 to 4.
int StageProgress::GetStarCount() const {
    return static_cast<int>(IsDoneStageClear) + static_cast<int>(IsDoneGoalTime) +
           static_cast<int>(IsDonePerfectShift) + static_cast<int>(IsDoneDefeatZombie);
}

// The medal depends on how many goals are done, not which: a clear plus goal time and a clear plus
// perfect shift both give 2 and so bronze. No stars falls to the default, the blank medal.
std::string_view StageProgress::GetPathMedalImage() const {
    switch (GetStarCount()) {
        case 1: return CO::FILE_PATH_MEDAL_BLUE;
        case 2: return CO::FILE_PATH_MEDAL_BRONZE;
        case 3: return CO::FILE_PATH_MEDAL_SILVER;
        case 4: return CO::FILE_PATH_MEDAL_GOLD;
        default: return CO::FILE_PATH_MEDAL_BLANK;
    }
}

std::string_view StageProgress::GetPathStarImage(StageProgressType type) const {
    return GetIsDoneProgress(type) ? CO::FILE_PATH_STAR_ON : CO::FILE_PATH_STAR_OFF;
}

std::string_view StageProgress::ProgressTitleKey(StageProgressType type) const {
    switch (type) {
        case StageProgressType::STAGE_CLEAR: return "MSG_TEMPLATE_STAGE_PROGRESS_STAGE_CLEAR";
        case StageProgressType::GOAL_TIME: return "MSG_TEMPLATE_STAGE_PROGRESS_BREAKING_GOAL_TIME";
        case StageProgressType::PERFECT_SHIFT: return "MSG_TEMPLATE_STAGE_PROGRESS_PERFECT_SHIFT";
        case StageProgressType::DEFEAT_ZOMBIE: return "MSG_TEMPLATE_STAGE_PROGRESS_DEFEAT_ZOMBIE";
    }
    InvalidType();
}

std::string_view StageProgress::DifficultyTitleKey() const {
    // The member Difficulty hides the enum of the same name inside this class, so the enum has to
    // be written ::Difficulty.
    switch (Difficulty) {
        case ::Difficulty::EASY: return "CAPTION_DIFFICULTY_EASY";
        case ::Difficulty::NORMAL: return "CAPTION_DIFFICULTY_NORMAL";
        case ::Difficulty::HARD: return "CAPTION_DIFFICULTY_HARD";
        case ::Difficulty::EXPERT: return "CAPTION_DIFFICULTY_EXPERT";
    }
    throw std::invalid_argument("Invalid stage difficulty type");
}

void StageProgress::ReflectRaceResult(const RaceResult& result) {
    // Stands before the win check so that a lost race can still lower the best time. From no
    // record (999), a time of 72.5 gives 72.5; a later 80 changes nothing.
    BestGoalTime = std::min(BestGoalTime, result.GoalTime);
    if (!result.IsDoneStageClear) return;  // a lost race reaches no goal
    // Has to be computed before IsDoneStageClear is set on the next line, or it would be false
    // every time. A second EASY win sets it back to false, while a lost race has already returned
    // and leaves it as it was.
    IsNextStageUnLock = Difficulty == ::Difficulty::EASY && !IsDoneStageClear;
    IsDoneStageClear = true;
    // The old flag is kept by the "or", so a goal once reached stays done after a slower or less
    // clean win.
    IsDoneGoalTime = IsDoneGoalTime || result.IsDoneGoalTime();
    IsDonePerfectShift = IsDonePerfectShift || result.IsDonePerfectShift;
    IsDoneDefeatZombie = IsDoneDefeatZombie || result.IsDoneDefeatZombie;
}

// Stage "S1" on EASY gives "S1_EASY". The text is part of every saved key, so changing a stage ID
// or a difficulty name makes existing entries unreachable.
std::string StageProgress::GeneratePrefsSubKey() const {
    std::string key = StageID + "_";
    key.append(DifficultyName(Difficulty));
    return key;
}

// With the sub key "S1_EASY", the best-time base key becomes
// "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S1_EASY".
std::string StageProgress::PrefsKey(std::string_view baseKey) const {
    std::string key(baseKey);
    key += "_" + GeneratePrefsSubKey();
    return key;
}

// Pairs each base key with a pointer to its member, so four loops can read or write the flags
// through this->*flag. A flag added here is saved, loaded and backed up without further code, but
// the array size must grow, and a backup written before the addition lacks the entry and fails to
// restore.
std::array<std::pair<std::string_view, bool StageProgress::*>, 8> StageProgress::FlagKeys() {
    return {{
        {PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR, &StageProgress::IsDoneStageClear},
        {PREFS_KEY_STAGE_PROGRESS_IS_DONE_GOAL_TIME, &StageProgress::IsDoneGoalTime},
        {PREFS_KEY_STAGE_PROGRESS_IS_DONE_PERFECT_SHIFT, &StageProgress::IsDonePerfectShift},
        {PREFS_KEY_STAGE_PROGRESS_IS_DONE_DEFEAT_ZOMBIE, &StageProgress::IsDoneDefeatZombie},
        {PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_STAGE_CLEAR, &StageProgress::IsGetRewardStageClear},
        {PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_GOAL_TIME, &StageProgress::IsGetRewardGoalTime},
        {PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_PERFECT_SHIFT, &StageProgress::IsGetRewardPerfectShift},
        {PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_DEFEAT_ZOMBIE, &StageProgress::IsGetRewardDefeatZombie},
    }};
}

bool StageProgress::SaveStageProgress() const {
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    bool ok = EncryptedPrefs::SaveFloat(PrefsKey(PREFS_KEY_STAGE_PROGRESS_BEST_TIME), BestGoalTime);
    // The save comes before && ok, so one failed flag does not keep the later ones from being
    // written, while the failure still reaches the result.
    for (const auto& [base, flag] : FlagKeys()) ok = EncryptedPrefs::SaveBool(PrefsKey(base), this->*flag) && ok;
    return batch.Commit().IsOk() && ok;
}

// Replaces the state in memory instead of merging with it: a missing entry resets its field.
// IsNextStageUnLock has no entry and is left untouched.
void StageProgress::LoadStageProgress() {
    BestGoalTime = EncryptedPrefs::LoadFloat(PrefsKey(PREFS_KEY_STAGE_PROGRESS_BEST_TIME), CO::NO_CORCE_RECORD_TIME);
    // A stored time no race can give (negative, not a number, beyond "no record") reads as no record.
    if (!(BestGoalTime >= 0 && BestGoalTime <= CO::NO_CORCE_RECORD_TIME)) BestGoalTime = CO::NO_CORCE_RECORD_TIME;
    for (const auto& [base, flag] : FlagKeys()) this->*flag = EncryptedPrefs::LoadBool(PrefsKey(base), false);
}

void StageProgress::AppendBackupData(std::string& text) const {
    backup_table::Append(text, PrefsKey(PREFS_KEY_STAGE_PROGRESS_BEST_TIME), BestGoalTime);
    for (const auto& [base, flag] : FlagKeys()) backup_table::Append(text, PrefsKey(base), this->*flag);
}

// Entries are taken one by one into the live fields, so after a false return those before the
// failing entry already hold the backup's values and those after it keep their old ones.
bool StageProgress::RestoreFromBackupData(const BackupTable& table) {
    if (!backup_table::TakeFloatInRange(table, PrefsKey(PREFS_KEY_STAGE_PROGRESS_BEST_TIME), BestGoalTime, 0,
                                        CO::NO_CORCE_RECORD_TIME)) {
        return false;
    }
    for (const auto& [base, flag] : FlagKeys()) {
        if (!backup_table::TakeBool(table, PrefsKey(base), this->*flag)) return false;
    }
    return true;
}

std::string StageProgress::GetProgressTitle(StageProgressType type) const {
    std::string title = TextManager::Get(ProgressTitleKey(type));
    // Only the goal-time text has a number to fill in; it shows the target time, not the player's
    // best.
    if (type != StageProgressType::GOAL_TIME) return title;
    return MarroUtil::ReplaceMark(title, CO::MSG_REPLACE_KEY_NUMBER,
                                  MarroUtil::ConvertSecToRaceTimeFormat(TargetGoalTime));
}
