#include "progression/PlayerInfo.h"

#include <cmath>

#include "core/EncryptedPrefs.h"
#include "presentation/CO.h"
#include "presentation/MarroUtil.h"

PlayerInfo::PlayerInfo(Clock clockFunction)
    : Gold(CO::PLAYER_DEFUALT_GOLD),
      Stamina(CO::PLAYER_MAX_STAMINA),
      MaxStamina(CO::PLAYER_MAX_STAMINA),
      clock(std::move(clockFunction)),
      nextRecoveryStaminaDateTime(clock()) {}

void PlayerInfo::UseGold(int count) {
    Gold -= count;
    SavePlayerInfo();
    PlayerInfoToScreen(true);
}

void PlayerInfo::AddGold(int count) {
    Gold += count;
    SavePlayerInfo();
    PlayerInfoToScreen(true);
}

void PlayerInfo::UseStamina(int count) {
    const int old = Stamina;
    Stamina = old - count;
    const engine::DateTime now = clock();
    if (old >= MaxStamina) {
        // A full wallet had no recovery running: the clock starts now.
        nextRecoveryStaminaDateTime = GetDateTimeForNextRecovertyStamina(true);
    } else if (nextRecoveryStaminaDateTime < now && Stamina < MaxStamina) {
        nextRecoveryStaminaDateTime = GetDateTimeForNextRecovertyStamina(false);
    }
    // Otherwise the running interval keeps its partly elapsed time.
    SavePlayerInfo();
    PlayerInfoToScreen(false);
}

void PlayerInfo::AddStamina(int count) {
    Stamina += count;
    SavePlayerInfo();
    PlayerInfoToScreen(false);
}

void PlayerInfo::RecoveryStamina() {
    if (Stamina >= MaxStamina) return;
    while (GetRemainingSecForRecoveryStamina() <= 0) {
        ++Stamina;
        SavePlayerInfo();
        PlayerInfoToScreen(false);
        if (Stamina >= MaxStamina) break;
        // The next point falls due on the same grid, so a long absence is caught up one
        // point per whole interval; the loop stops at the first point still in the future.
        nextRecoveryStaminaDateTime = GetDateTimeForNextRecovertyStamina(false);
        if (!(nextRecoveryStaminaDateTime < clock())) break;
    }
    UpdateStaminaRecoveryTime();
}

int PlayerInfo::GetRemainingSecForRecoveryStamina() const {
    const double seconds = nextRecoveryStaminaDateTime.SecondsSince(clock());
    if (seconds <= 0) return 0;
    return static_cast<int>(std::trunc(seconds));
}

engine::DateTime PlayerInfo::GetDateTimeForNextRecovertyStamina(bool isFirstTime) const {
    const engine::DateTime from = isFirstTime ? clock() : nextRecoveryStaminaDateTime;
    return from.AddSeconds(CO::NEED_SEC_FOR_RECOVERY_STAMINA);
}

bool PlayerInfo::SavePlayerInfo() const {
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    bool ok = EncryptedPrefs::SaveInt(PREFS_KEY_PLAYER_GOLD, Gold);
    ok = EncryptedPrefs::SaveInt(PREFS_KEY_PLAYER_STAMINA, Stamina) && ok;
    ok = EncryptedPrefs::SaveDateTime(PREFS_KEY_PLAYER_NEXT_RECOVERY_STAMINA_DATETIME, nextRecoveryStaminaDateTime) && ok;
    return batch.Commit().IsOk() && ok;
}

void PlayerInfo::LoadPlayerInfo() {
    Gold = EncryptedPrefs::LoadInt(PREFS_KEY_PLAYER_GOLD, CO::PLAYER_DEFUALT_GOLD);
    Stamina = EncryptedPrefs::LoadInt(PREFS_KEY_PLAYER_STAMINA, CO::PLAYER_MAX_STAMINA);
    MaxStamina = CO::PLAYER_MAX_STAMINA;
    nextRecoveryStaminaDateTime = EncryptedPrefs::LoadDateTime(PREFS_KEY_PLAYER_NEXT_RECOVERY_STAMINA_DATETIME, clock());
}

void PlayerInfo::Init() {
    LoadPlayerInfo();
    PlayerInfoToScreen(false);
    IsInit = true;
}

void PlayerInfo::UpdateStaminaRecoveryTime() {
    if (OnStaminaRecoveryTimeChanged) OnStaminaRecoveryTimeChanged();
}

void PlayerInfo::PlayerInfoToScreen(bool isUseAnimation) {
    if (!isAutoRefreshPlayerInfo) return;
    if (OnPlayerInfoToScreen) OnPlayerInfoToScreen(isUseAnimation);
    UpdateStaminaRecoveryTime();
}

void PlayerInfo::AppendBackupData(std::string& text) const {
    backup_table::Append(text, PREFS_KEY_PLAYER_GOLD, Gold);
    backup_table::Append(text, PREFS_KEY_PLAYER_STAMINA, Stamina);
}

bool PlayerInfo::RestoreFromBackupData(const BackupTable& table) {
    if (!backup_table::TakeInt(table, std::string(PREFS_KEY_PLAYER_GOLD), Gold)) return false;
    return backup_table::TakeInt(table, std::string(PREFS_KEY_PLAYER_STAMINA), Stamina);
}

std::string PlayerInfo::StaminaRecoveryTimeText() const {
    return MarroUtil::ConvertSecToMMSS(GetRemainingSecForRecoveryStamina());
}
