#pragma once
// The application's configuration record: the user ID registered with the web service and the
// device's secret that proves it, the music and sound switches, the boot and review-request
// counters and three flags, kept in the encrypted save store under nine entries. The root singleton creates one at
// boot and it lives as long as the process. The root hands it to the managers of its world
// through the world's source (SourceOf), which the sound, review and race parts read with Of().
//
// Writing a field does not save it: whoever changes fields calls SaveConfig() when the change
// should be kept. The user-ID request is a seam: the web client supplies the function that
// performs it, so this record knows nothing of the network.

#include "core/KeyBindings.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

class ConfigManager {
public:
    // Where a world's managers find the configuration: the root installs the source at boot; an
    // empty source, or one that gives nothing, means none (each reader says what it does then).
    using Source = std::function<ConfigManager*()>;
    static Source& SourceOf(engine::World& world);
    // The world's configuration, nullptr without one.
    static ConfigManager* Of(engine::World& world);

    static constexpr std::string_view PREFS_KEY_CONFIG_USER_ID = "PKEY_USER_ID";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_USE_MUSIC = "IS_USE_MUSIC";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_USE_SOUND = "IS_USE_SOUND";
    static constexpr std::string_view PREFS_KEY_CONFIG_BOOT_COUNT = "BOOT_COUNT";
    static constexpr std::string_view PREFS_KEY_CONFIG_REQUEST_COUNT = "REQUEST_COUNT";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_REVIEWD = "IS_REVIEWD";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_SETUP_GAME_CONFIG = "IS_SETUP_GAME_CONFIG";
    // The settings of the options dialog beyond music and sound.
    static constexpr std::string_view PREFS_KEY_CONFIG_LANGUAGE = "LANGUAGE";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_USE_VIBRATION = "IS_USE_VIBRATION";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_REDUCED_MOTION = "IS_REDUCED_MOTION";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_COLOR_BLIND_ZONES = "IS_COLOR_BLIND_ZONES";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_USE_SHIFT_CUE = "IS_USE_SHIFT_CUE";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_SHOW_GHOST = "IS_SHOW_GHOST";
    // Base of the race keys: base + "_" + the action's name ("KEY_BINDING_SHIFT_UP"), the key's name.
    static constexpr std::string_view PREFS_KEY_CONFIG_KEY_BINDING = "KEY_BINDING";
    // The language setting's value for "follow the device" (else a TextManager::LANGUAGE).
    static constexpr int LANGUAGE_SYSTEM = -1;
    static constexpr std::string_view PREFS_KEY_CONFIG_DEVICE_SECRET = "PKEY_DEVICE_SECRET";
    static constexpr std::string_view PREFS_KEY_CONFIG_IS_SAVE_MOVED_AWAY = "IS_SAVE_MOVED_AWAY";

    static constexpr bool DEFAULT_CONFIG_VALUE_IS_USE_MUSIC = true;
    static constexpr bool DEFAULT_CONFIG_VALUE_IS_USE_SOUND = true;
    // A counter above its bound starts again from 0 when saved.
    static constexpr int MAX_BOOT_COUNT = 1000;
    static constexpr int MAX_REQUEST_COUNT = 1000;

    using Callback = std::function<void()>;
    // Performs the web service's user-ID registration: hands the new ID (empty on failure) to
    // processResult, then calls nextProcess when it is set.
    using UserIDRequest =
        std::function<void(std::function<void(const std::string& userID)> processResult, Callback nextProcess)>;

    // Loads the record; with an empty user ID this starts a registration through `request`.
    explicit ConfigManager(UserIDRequest request = {});

    // The fields, in the order they are stored.
    std::string UserID;
    bool IsUseMusic = DEFAULT_CONFIG_VALUE_IS_USE_MUSIC;
    bool IsUseSound = DEFAULT_CONFIG_VALUE_IS_USE_SOUND;
    int BootCount = 0;     // game starts since the last review flow, 0..MAX_BOOT_COUNT
    int RequestCount = 0;  // review opportunities since the last review flow, 0..MAX_REQUEST_COUNT
    bool IsReviewd = false;
    bool IsSetupGameConfig = false;  // the first start of the top scene has run
    int Language = LANGUAGE_SYSTEM;  // LANGUAGE_SYSTEM or a TextManager::LANGUAGE 0..6
    bool IsUseVibration = true;
    bool IsReducedMotion = false;    // no shake, flashes or bounces; effects end at once
    bool IsColorBlindZones = false;  // the shift zones in the colour-blind safe palette
    bool IsUseShiftCue = false;      // a tick when the needle enters the PERFECT zone
    bool IsShowGhost = true;         // the best run races beside the player as a ghost car
    KeyBindings Keys;                // the race's keys
    // 64 hex digits from the secure random source, made before the first registration and
    // sent with every request that acts for UserID; the web service keeps only a hash of it.
    // Empty until made. Never shown, never logged.
    std::string DeviceSecret;
    // A restore on another device took this device's user ID; the player has not yet closed
    // the message that says so.
    bool IsSaveMovedAway = false;

    void LoadConfig();
    // Bounds the counters, then writes every entry as one durable commit.
    void SaveConfig();

    void IncBootCount();
    void ResetBootCount();
    void IncRequestCount();
    void ResetRequestCount();

    // Asks the web service for a new user ID; the answer arrives in GenerateNewUserIDResult,
    // then `callback` (may be empty) runs. Without a request function the request fails at once.
    void RegistUserID(Callback callback);
    // Keeps a non-empty ID and saves; an empty one (failed request) stays unsaved, so the next
    // boot asks again.
    void GenerateNewUserIDResult(const std::string& userID);
    void RestoreUserID(const std::string& userID);

    // A device secret made from the secure random source (64 lowercase hex digits), or empty
    // when the source failed: there is no fallback value.
    static std::string MakeDeviceSecret();
    // Makes and saves a device secret when there is none; false when the random source failed.
    bool EnsureDeviceSecret();
    // The web service says another device holds this user ID now: the ID and the secret are
    // dropped (this device goes on with its own save and registers anew) and the flag is set.
    void SaveMovedAway();

    // Wires the web client in after construction.
    void SetUserIDRequest(UserIDRequest request);

private:
    UserIDRequest userIDRequest;
};
