#pragma once
// The player's wallet: gold, and stamina (shown as gasoline) that every race costs and that
// refills one point every 900 s of wall-clock time up to 20, also while the game is closed
// (the missed points are caught up on the same 900-second grid when the game runs again).
// Each scene that shows the wallet header has one; it loads itself from the save store when
// created, and every change is saved at once. The clock is injected so that tests and the
// engine's wall clock decide what "now" is; the header widgets listen through the two hooks.

#include <functional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/scene/WallClock.h"
#include "core/BackupTable.h"

class PlayerInfo {
public:
    static constexpr std::string_view PREFS_KEY_PLAYER_GOLD = "PREFS_KEY_PLAYER_GOLD";
    static constexpr std::string_view PREFS_KEY_PLAYER_STAMINA = "PREFS_KEY_PLAYER_STAMINA";
    // The stored name says LAST; the entry holds the moment the next point is due.
    static constexpr std::string_view PREFS_KEY_PLAYER_NEXT_RECOVERY_STAMINA_DATETIME =
        "PREFS_KEY_PLAYER_LAST_RECOVERY_STAMINA_DATETIME";

    // What play can produce, with room to spare. Gold and stamina never leave these ranges:
    // arithmetic saturates at them, stored values are clamped into them, and a backup whose
    // values lie outside them is refused.
    static constexpr int GOLD_MAX = 999'999'999;  // nine digits, what the header has room for
    static constexpr int STAMINA_HELD_MAX = 999;  // presents may lift stamina above the cap

    using Clock = std::function<engine::DateTime()>;  // the device's local date-time

    explicit PlayerInfo(Clock clock = &engine::WallClock::Now);

    int Gold;
    int Stamina;     // may exceed MaxStamina (presents)
    int MaxStamina;  // the refill cap
    bool IsInit = false;
    bool isAutoRefreshPlayerInfo = true;  // false: neither refresh the header nor recover

    // Called with isUseAnimation when the header must show new values, and when only the
    // recovery-time text changes. Either may be empty.
    std::function<void(bool isUseAnimation)> OnPlayerInfoToScreen;
    std::function<void()> OnStaminaRecoveryTimeChanged;

    // Gold and stamina stay within [0, GOLD_MAX] and [0, STAMINA_HELD_MAX] whatever the count.
    void UseGold(int count);
    void AddGold(int count);
    void UseStamina(int count);
    void AddStamina(int count);  // no refill cap
    // Adds every point that has come due since the last one, all in one save; run each frame.
    // A due time more than one interval ahead (the device clock was moved back) is brought
    // back to one interval from now.
    void RecoveryStamina();
    // Whole seconds until the next point, truncated, from 0 to one interval (900).
    int GetRemainingSecForRecoveryStamina() const;
    engine::DateTime GetDateTimeForNextRecovertyStamina(bool isFirstTime) const;
    const engine::DateTime& NextRecoveryStaminaDateTime() const { return nextRecoveryStaminaDateTime; }
    void SetNextRecoveryStaminaDateTime(const engine::DateTime& time) { nextRecoveryStaminaDateTime = time; }
    // Whether the header shows the time to the next point (only below the cap).
    bool IsStaminaRecoveryTimeShown() const { return Stamina < MaxStamina; }
    // "mm:ss" to the next point, as the header shows it while below the cap.
    std::string StaminaRecoveryTimeText() const;

    // Gold, stamina and the next due time, as one commit of the save store.
    bool SavePlayerInfo() const;
    // Missing entries: 100 gold, 20 stamina, the next point due now. Values outside the
    // wallet's ranges are clamped into them.
    void LoadPlayerInfo();

    // What the wallet does when its scene object is created: load, show, then IsInit.
    void Init();

    void UpdateStaminaRecoveryTime();
    void PlayerInfoToScreen(bool isUseAnimation);

    // Gold and stamina (the recovery clock stays on the device). Restore needs both, readable
    // and within the wallet's ranges.
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    PlayerInfo Clone() const { return *this; }

private:
    // Brings a due time more than one interval ahead back to now + one interval; true if it did.
    bool HoldRecoveryWithinOneInterval(const engine::DateTime& now);

    Clock clock;
    engine::DateTime nextRecoveryStaminaDateTime;  // local time the next point is due
};
