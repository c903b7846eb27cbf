#pragma once
// Presents this device has credited whose receipt the web service has not confirmed yet.
// Receiving a present is one commit of the save store: the gold or gasoline goes into the
// wallet and the receipt is recorded as pending, together, so a game killed at any moment
// either has neither (the service still holds the present and shows it again) or both (the
// receipt is reported at the next chance). Pending receipts are reported until the service
// confirms them (its receipt is idempotent: the same present reported twice is "done" twice),
// and a present whose receipt is pending is never shown or credited again.
//
// Kept in the save store under PREFS_KEY_PENDING_PRESENT_RECEIPTS as "userID:presentID"
// entries separated by ",". Static; main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DBDataManager;
class PlayerInfo;

class PresentReceipts {
public:
    static constexpr std::string_view PREFS_KEY_PENDING_PRESENT_RECEIPTS = "PREFS_KEY_PENDING_PRESENT_RECEIPTS";

    struct Receipt {
        std::string userID;
        std::string presentID;
        bool operator==(const Receipt&) const = default;
    };

    static std::vector<Receipt> Pending();
    static bool IsPending(const std::string& userID, const std::string& presentID);

    // Credits `count` gasoline points (no cap) or gold and records the receipt as pending, in
    // one commit. False (wallet and store as before) when the commit failed or the receipt is
    // already pending.
    static bool Credit(PlayerInfo& wallet, const std::string& userID, const std::string& presentID, bool isGasoline,
                       int count);
    // The service confirmed the receipt: it is no longer pending.
    static void Confirmed(const Receipt& receipt);

    // Reports the pending receipts of userID one after another (mode 8); each confirmed one is
    // dropped. `done` runs once all have answered, with true when none is left pending.
    static void ReportPending(DBDataManager& web, const std::string& userID, std::function<void(bool)> done);

private:
    static void Store(const std::vector<Receipt>& receipts);
};
