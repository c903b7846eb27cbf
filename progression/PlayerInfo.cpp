#include "progression/PlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/EncryptedPrefs.h"
#include "core/CO.h"
#include "core/MarroUtil.h"

namespace {

// value + delta, held within [min, max]: a reward or a present can never wrap the wallet around.
int AddWithin(int value, std::int64_t delta, int min, int max) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + delta, min, max));
}

}  // namespace

PlayerInfo::PlayerInfo(Clock clockFunction)
    : Gold(CO::PLAYER_DEFUALT_GOLD),
      Stamina(CO::PLAYER_MAX_STAMINA),
      MaxStamina(CO::PLAYER_MAX_STAMINA),
      clock(std::move(clockFunction)),
      nextRecoveryStaminaDateTime(clock()) {}

void PlayerInfo::UseGold(int count) {
    Gold = AddWithin(Gold, -static_cast<std::int64_t>(count), 0, GOLD_MAX);
    SavePlayerInfo();
    PlayerInfoToScreen(true);
}

void PlayerInfo::AddGold(int count) {
    Gold = AddWithin(Gold, count, 0, GOLD_MAX);
    SavePlayerInfo();
    PlayerInfoToScreen(true);
}

void PlayerInfo::UseStamina(int count) {
    const int old = Stamina;
    Stamina = AddWithin(old, -static_cast<std::int64_t>(count), 0, STAMINA_HELD_MAX);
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
    Stamina = AddWithin(Stamina, count, 0, STAMINA_HELD_MAX);
    SavePlayerInfo();
    PlayerInfoToScreen(false);
}

void PlayerInfo::RecoveryStamina() {
    if (Stamina >= MaxStamina) return;
    const engine::DateTime now = clock();
    const bool moved = HoldRecoveryWithinOneInterval(now);
    if (GetRemainingSecForRecoveryStamina() > 0) {
        if (moved) SavePlayerInfo();
        UpdateStaminaRecoveryTime();
        return;
    }
    // The point due now, and one more for every later point of the 900-second grid that has
    // passed too (a long absence), counted at once rather than one interval at a time.
    const double overdue = now.SecondsSince(nextRecoveryStaminaDateTime);  // s, may be just below 0
    const double laterPoints = overdue > 0 ? std::ceil(overdue / CO::NEED_SEC_FOR_RECOVERY_STAMINA) - 1 : 0;
    const int deficit = MaxStamina - Stamina;
    const int points = static_cast<int>(std::min<double>(1 + laterPoints, deficit));
    Stamina += points;
    // Below the cap the next point is due one interval after the last one added; at the cap the
    // clock stays at the moment of the last point (the next spend restarts it).
    const int intervals = Stamina < MaxStamina ? points : points - 1;
    nextRecoveryStaminaDateTime =
        nextRecoveryStaminaDateTime.AddSeconds(static_cast<double>(intervals) * CO::NEED_SEC_FOR_RECOVERY_STAMINA);
    // The count and the due time go into the store together, so a restart cannot grant the
    // same point twice.
    SavePlayerInfo();
    PlayerInfoToScreen(false);
    UpdateStaminaRecoveryTime();
}

bool PlayerInfo::HoldRecoveryWithinOneInterval(const engine::DateTime& now) {
    if (nextRecoveryStaminaDateTime.SecondsSince(now) <= CO::NEED_SEC_FOR_RECOVERY_STAMINA) return false;
    nextRecoveryStaminaDateTime = now.AddSeconds(CO::NEED_SEC_FOR_RECOVERY_STAMINA);
    return true;
}

int PlayerInfo::GetRemainingSecForRecoveryStamina() const {
    const double seconds = nextRecoveryStaminaDateTime.SecondsSince(clock());
    if (!(seconds > 0)) return 0;
    // A due time further ahead than one interval counts as one interval ahead.
    return static_cast<int>(std::trunc(std::min<double>(seconds, CO::NEED_SEC_FOR_RECOVERY_STAMINA)));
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
    Gold = std::clamp(EncryptedPrefs::LoadInt(PREFS_KEY_PLAYER_GOLD, CO::PLAYER_DEFUALT_GOLD), 0, GOLD_MAX);
    Stamina = std::clamp(EncryptedPrefs::LoadInt(PREFS_KEY_PLAYER_STAMINA, CO::PLAYER_MAX_STAMINA), 0, STAMINA_HELD_MAX);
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
    if (!backup_table::TakeIntInRange(table, std::string(PREFS_KEY_PLAYER_GOLD), Gold, 0, GOLD_MAX)) return false;
    return backup_table::TakeIntInRange(table, std::string(PREFS_KEY_PLAYER_STAMINA), Stamina, 0, STAMINA_HELD_MAX);
}

std::string PlayerInfo::StaminaRecoveryTimeText() const {
    return MarroUtil::ConvertSecToMMSS(GetRemainingSecForRecoveryStamina());
}
