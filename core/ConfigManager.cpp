#include "core/ConfigManager.h"

#include "core/EncryptedPrefs.h"
#include "engine/log/Log.h"


namespace {

int Bounded(int count, int max) { return count < 0 || count > max ? 0 : count; }

}  // namespace

ConfigManager::ConfigManager(UserIDRequest request) : userIDRequest(std::move(request)) { LoadConfig(); }

void ConfigManager::LoadConfig() {
    UserID = EncryptedPrefs::LoadString(PREFS_KEY_CONFIG_USER_ID, "");
    IsUseMusic = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_USE_MUSIC, DEFAULT_CONFIG_VALUE_IS_USE_MUSIC);
    IsUseSound = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_USE_SOUND, DEFAULT_CONFIG_VALUE_IS_USE_SOUND);
    // Bounded on the way in as well as out: a stored count past its bound (an edited save)
    // would otherwise overflow the next time it is counted up.
    BootCount = Bounded(EncryptedPrefs::LoadInt(PREFS_KEY_CONFIG_BOOT_COUNT, 0), MAX_BOOT_COUNT);
    RequestCount = Bounded(EncryptedPrefs::LoadInt(PREFS_KEY_CONFIG_REQUEST_COUNT, 0), MAX_REQUEST_COUNT);
    IsReviewd = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_REVIEWD, false);
    IsSetupGameConfig = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_SETUP_GAME_CONFIG, false);
    if (UserID.empty()) RegistUserID({});
}

void ConfigManager::SaveConfig() {
    BootCount = Bounded(BootCount, MAX_BOOT_COUNT);
    RequestCount = Bounded(RequestCount, MAX_REQUEST_COUNT);
    // One commit for the whole record: a crash can never leave half a configuration.
    auto batch = EncryptedPrefs::BeginBatch();
    EncryptedPrefs::SaveString(PREFS_KEY_CONFIG_USER_ID, UserID);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_USE_MUSIC, IsUseMusic);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_USE_SOUND, IsUseSound);
    EncryptedPrefs::SaveInt(PREFS_KEY_CONFIG_BOOT_COUNT, BootCount);
    EncryptedPrefs::SaveInt(PREFS_KEY_CONFIG_REQUEST_COUNT, RequestCount);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_REVIEWD, IsReviewd);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_SETUP_GAME_CONFIG, IsSetupGameConfig);
    if (auto status = batch.Commit(); !status)
        engine::Log::Error("config", "saving the configuration failed: " + status.Error());
}

void ConfigManager::IncBootCount() {
    ++BootCount;
    SaveConfig();
}

void ConfigManager::ResetBootCount() {
    BootCount = 0;
    SaveConfig();
}

void ConfigManager::IncRequestCount() {
    ++RequestCount;
    SaveConfig();
}

void ConfigManager::ResetRequestCount() {
    RequestCount = 0;
    SaveConfig();
}

void ConfigManager::RegistUserID(Callback callback) {
    if (!userIDRequest) {
        // No web client wired in: the request fails as a network failure would.
        GenerateNewUserIDResult("");
        if (callback) callback();
        return;
    }
    // The configuration lives as long as the process, so the request may keep `this`.
    userIDRequest([this](const std::string& userID) { GenerateNewUserIDResult(userID); }, std::move(callback));
}

void ConfigManager::GenerateNewUserIDResult(const std::string& userID) {
    UserID = userID;
    if (!UserID.empty()) SaveConfig();
}

void ConfigManager::RestoreUserID(const std::string& userID) {
    UserID = userID;
    SaveConfig();
}

void ConfigManager::SetUserIDRequest(UserIDRequest request) { userIDRequest = std::move(request); }
