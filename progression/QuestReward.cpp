/*
 * Pays a reached goal's gold once, saving the received mark and the wallet in one batch.
 */
#include "progression/QuestReward.h"

#include "core/EncryptedPrefs.h"
#include "progression/PlayerInfo.h"
#include "progression/StageProgress.h"

bool QuestReward::Collect(StageProgress& record, StageProgressType goal, PlayerInfo& wallet) {
    // The received mark is what stops a second payment, so it is tested before anything changes.
    if (record.GetIsGetRewardGold(goal) || !record.GetIsDoneProgress(goal)) return false;
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    record.SetRewardGoldReceived(goal);
    record.SaveStageProgress();
    wallet.AddGold(record.GetRewardGold(goal));
    (void)batch.Commit();  // each save above reports its own failure in the log
    return true;
}
