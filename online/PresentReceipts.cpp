/*
 * Credits presents to the wallet and keeps a list of receipts until the service has confirmed
 * them. Credit changes the wallet and the list in one batch; ReportPending later sends the user's
 * receipts one by one, and Confirmed removes each one the service accepts. The stored text is the
 * only state, read afresh through Pending and rewritten whole by Store, so each change is a read,
 * an edit and a write.
 */
#include "online/PresentReceipts.h"

#include "core/EncryptedPrefs.h"
#include "engine/log/Log.h"
#include "online/DBDataManager.h"
#include "progression/PlayerInfo.h"

#include <algorithm>
#include <memory>

std::vector<PresentReceipts::Receipt> PresentReceipts::Pending() {
    const std::string text = EncryptedPrefs::LoadString(PREFS_KEY_PENDING_PRESENT_RECEIPTS, "");
    std::vector<Receipt> receipts;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        const std::size_t colon = entry.find(':');
        // Both sides must be non-empty, or the entry is dropped. The split is at the first ':', so
        // a userID must hold neither ':' nor ',', and a presentID no ','.
        if (colon != std::string_view::npos && colon > 0 && colon + 1 < entry.size())
            receipts.push_back({std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))});
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return receipts;
}

bool PresentReceipts::IsPending(const std::string& userID, const std::string& presentID) {
    const auto receipts = Pending();
    return std::find(receipts.begin(), receipts.end(), Receipt{userID, presentID}) != receipts.end();
}

void PresentReceipts::Store(const std::vector<Receipt>& receipts) {
    std::string text;
    for (const Receipt& receipt : receipts) {
        if (!text.empty()) text += ',';
        text += receipt.userID + ":" + receipt.presentID;
    }
    EncryptedPrefs::SaveString(PREFS_KEY_PENDING_PRESENT_RECEIPTS, text);
}

bool PresentReceipts::Credit(PlayerInfo& wallet, const std::string& userID, const std::string& presentID,
                             bool isGasoline, int count) {
    if (userID.empty() || presentID.empty() || count <= 0) return false;
    auto receipts = Pending();
    // A present whose receipt is still pending has already been paid out; crediting it again would
    // double it.
    if (std::find(receipts.begin(), receipts.end(), Receipt{userID, presentID}) != receipts.end()) return false;
    // Copied before any change, so a failed commit can be undone in memory too.
    const PlayerInfo before = wallet.Clone();
    // Opened before the wallet is touched, so its change and the new receipt reach the disk
    // together or not at all.
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    if (isGasoline)
        wallet.AddStamina(count);
    else
        wallet.AddGold(count);
    receipts.push_back({userID, presentID});
    Store(receipts);
    if (!batch.Commit()) {
        // Nothing reached the disk: the wallet takes back what it showed, the present stays
        // with the service and comes again.
        wallet = before;
        wallet.PlayerInfoToScreen(false);
        return false;
    }
    return true;
}

void PresentReceipts::Confirmed(const Receipt& receipt) {
    auto receipts = Pending();
    const auto end = std::remove(receipts.begin(), receipts.end(), receipt);
    // Nothing matched, for instance on a second confirmation, so the store is not written again.
    if (end == receipts.end()) return;
    receipts.erase(end, receipts.end());
    Store(receipts);
}

namespace {

// One receipt after another, so a slow service gets one request of this device at a time.
void ReportFrom(DBDataManager& web, std::shared_ptr<std::vector<PresentReceipts::Receipt>> left, bool allConfirmed,
                std::function<void(bool)> done) {
    if (left->empty()) {
        if (done) done(allConfirmed);
        return;
    }
    const PresentReceipts::Receipt receipt = left->front();
    // Removed from this round's list only. The stored receipt stays until Confirmed, so a failed
    // one is reported again in a later round.
    left->erase(left->begin());
    engine::Handle<DBDataManager> manager(&web);
    web.RegistPresentItemReceived(receipt.userID, receipt.presentID,
                                  [manager, left, allConfirmed, receipt, done = std::move(done)](bool isSuccess) mutable {
                                      if (isSuccess) PresentReceipts::Confirmed(receipt);
                                      else engine::Log::Debug("present", "a receipt is still pending");
                                      DBDataManager* web = manager.Get();
                                      if (!web) {  // the manager went while the receipt was sent
                                          if (done) done(false);
                                          return;
                                      }
                                      // A failure does not stop the round; it only turns the final
                                      // result false. With answers yes, no, yes, all three are
                                      // sent and done gets false.
                                      ReportFrom(*web, left, allConfirmed && isSuccess, std::move(done));
                                  });
}

}  // namespace

// Works on a copy of the list, since Confirmed rewrites the stored one during the round. Receipts
// of other users stay untouched, and with none for this user done gets true at once.
void PresentReceipts::ReportPending(DBDataManager& web, const std::string& userID, std::function<void(bool)> done) {
    auto left = std::make_shared<std::vector<Receipt>>();
    for (const Receipt& receipt : Pending())
        if (receipt.userID == userID) left->push_back(receipt);
    ReportFrom(web, left, true, std::move(done));
}
