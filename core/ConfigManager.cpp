#include "core/ConfigManager.h"

#include "engine/scene/World.h"

#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/log/Log.h"


namespace {

// A count outside 0..max becomes 0, not max: with max 1000, 1000 stays, while 1001 and -1 give 0.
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
    Language = EncryptedPrefs::LoadInt(PREFS_KEY_CONFIG_LANGUAGE, LANGUAGE_SYSTEM);
    if (Language < LANGUAGE_SYSTEM || Language >= TextManager::LANGUAGE_COUNT) Language = LANGUAGE_SYSTEM;
    IsUseVibration = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_USE_VIBRATION, true);
    IsReducedMotion = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_REDUCED_MOTION, false);
    IsColorBlindZones = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_COLOR_BLIND_ZONES, false);
    IsUseShiftCue = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_USE_SHIFT_CUE, false);
    IsShowGhost = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_SHOW_GHOST, true);
    Keys.ResetToDefaults();
    std::array<std::vector<engine::Key>, 4> stored;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const std::string text = EncryptedPrefs::LoadString(
            MarroUtil::GetPrefsKey(PREFS_KEY_CONFIG_KEY_BINDING, KeyBindings::ActionName(KeyBindings::ALL_ACTIONS[i])), "");
        if (text.empty()) continue;  // never saved: the defaults
        if (std::optional<std::vector<engine::Key>> keys = KeyBindings::Parse(text)) stored[i] = *keys;
        else stored[i] = {engine::Key::Unknown};  // unreadable: refused with the rest
    }
    if (!Keys.Assign(stored)) engine::Log::Warning("config", "the stored race keys clash; the default keys are used");
    DeviceSecret = EncryptedPrefs::LoadString(PREFS_KEY_CONFIG_DEVICE_SECRET, "");
    IsSaveMovedAway = EncryptedPrefs::LoadBool(PREFS_KEY_CONFIG_IS_SAVE_MOVED_AWAY, false);
    // A save from before device secrets: its ID gets one now, which the login report claims.
    if (!UserID.empty() && DeviceSecret.empty()) EnsureDeviceSecret();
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
    EncryptedPrefs::SaveInt(PREFS_KEY_CONFIG_LANGUAGE, Language);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_USE_VIBRATION, IsUseVibration);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_REDUCED_MOTION, IsReducedMotion);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_COLOR_BLIND_ZONES, IsColorBlindZones);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_USE_SHIFT_CUE, IsUseShiftCue);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_SHOW_GHOST, IsShowGhost);
    for (RaceAction action : KeyBindings::ALL_ACTIONS)
        EncryptedPrefs::SaveString(MarroUtil::GetPrefsKey(PREFS_KEY_CONFIG_KEY_BINDING, KeyBindings::ActionName(action)),
                                   Keys.Stored(action));
    // The secret belongs with a registered ID; one made for a registration that failed is not kept.
    EncryptedPrefs::SaveString(PREFS_KEY_CONFIG_DEVICE_SECRET, UserID.empty() ? std::string() : DeviceSecret);
    EncryptedPrefs::SaveBool(PREFS_KEY_CONFIG_IS_SAVE_MOVED_AWAY, IsSaveMovedAway);
    if (auto status = batch.Commit(); !status)
        engine::Log::Error("config", "saving the configuration failed: " + status.Error());
}

void ConfigManager::IncBootCount() {
    // From 1000 this gives 1001, which SaveConfig() turns into 0 before writing.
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
    // The secret is made before the request and saved with the ID it registered; an answer lost
    // on the way leaves an ID nobody holds, and the next try makes another from the clock.
    if (DeviceSecret.empty()) DeviceSecret = MakeDeviceSecret();
    if (DeviceSecret.empty()) {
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

// Unlike GenerateNewUserIDResult(), this saves an empty ID too; the next load then starts a
// registration.
void ConfigManager::RestoreUserID(const std::string& userID) {
    UserID = userID;
    SaveConfig();
}

std::string ConfigManager::MakeDeviceSecret() {
    auto bytes = engine::SecureRandom::Fill(32);
    if (!bytes) {
        engine::Log::Error("config", "the secure random source failed; no device secret was made");
        return "";
    }
    static const char digits[] = "0123456789abcdef";
    std::string secret;
    for (std::uint8_t byte : bytes.Value()) {
        secret += digits[byte >> 4];
        secret += digits[byte & 15];
    }
    return secret;
}

bool ConfigManager::EnsureDeviceSecret() {
    if (!DeviceSecret.empty()) return true;
    DeviceSecret = MakeDeviceSecret();
    if (DeviceSecret.empty()) return false;
    SaveConfig();
    return true;
}

void ConfigManager::SaveMovedAway() {
    UserID.clear();
    DeviceSecret.clear();
    IsSaveMovedAway = true;
    SaveConfig();
}

void ConfigManager::SetUserIDRequest(UserIDRequest request) { userIDRequest = std::move(request); }

ConfigManager::Source& ConfigManager::SourceOf(engine::World& world) {
    struct Installed {
        Source source;
    };
    return world.Local<Installed>().source;
}

ConfigManager* ConfigManager::Of(engine::World& world) {
    const Source& source = SourceOf(world);
    return source ? source() : nullptr;
}
