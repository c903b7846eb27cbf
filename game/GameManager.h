#pragma once
// The root of the game: the one persistent scene object that owns the shared game data for the
// life of the process — the configuration record, the player's and the opponents' vehicle
// catalogues, the stage catalogue with its progress and selection, the tutorial tracker — and
// performs the boot, the two scene changes (to the race and back to the top scene, with the
// game's one-second fades) and the message boxes.
//
// How the game reaches it: through the game's context (GameContext::Game(), nullptr only
// before the boot); the menu's screens through menu::, the race through its RaceRecords. The
// context's Boot() makes it and runs its Init, so the catalogues are loaded before any scene
// code reads them. For example:
//     GameManager& game = *context.Game();
//     StageInfo& stage = game.stageInfoListManager->GetLastSelectStageInfo();
//     VehicleInfo& car = game.playerVehicleInfoListManager->GetLastUseVehicleInfo();
//     PlayerInfo* wallet = game.GetPlayerInfo();           // this scene's "PlayerInfo" object
//     game.ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GOLD), {});
//     game.ChangeSceneToRace(true);
// The game's boot (CreateGameRoot) creates the root object before the first scene; a copy a
// scene brings along destroys itself and the first one's data stays in force.
//
// A failed boot (a catalogue, the configuration or the language table could not be read) shows
// "InitError:" and the error in a message box and carries on: the steps after the failing one
// are skipped, and the members they would have made stay empty — except the configuration,
// which is always made (from the save store, or with its defaults) so that the boot is counted
// and the music and sound switches hold.
//
// A save store the game cannot write to, or a damaged save file that was set aside, is told to
// the player in a message box at boot as well; a save that fails later in play is told once,
// with the same notice.
//
// The web service and the advertising manager are reached through WebServiceClient and
// AdvertisingClient, which the world's game context holds; without a context, or before one is
// chosen, requests fail as with no network and there are no advertisements.

#include "core/SingletonComponent.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "game/MessageBoxes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AdvertisingClient;
class ConfigManager;
class PlayerInfo;
class SaveStoreNotice;
class StageInfoListManager;
class TutorialManager;
class VehicleInfoListManager;
class WebServiceClient;

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr std::string_view PREFS_KEY_HAS_RESTORE_DATA = "PREFS_KEY_HAS_RESTORE_DATA";
    // The text of the boot's error box begins with this, followed directly by the error.
    static constexpr std::string_view INIT_ERROR_PREFIX = "InitError:";
    static constexpr float LAST_LOGIN_WAIT_SEC = 1.0f;  // s between looks for the wallet

    // The web service and advertising of this world's game context (the stand-ins that fail
    // every request / show nothing when the world has no context).
    WebServiceClient& WebService() const;
    AdvertisingClient& Advertising() const;

    GameManager();
    ~GameManager() override;

    // ---- the shared game data (empty only after a failed boot, see above)
    std::unique_ptr<::TutorialManager> TutorialManager;
    std::unique_ptr<::ConfigManager> ConfigManager;
    std::unique_ptr<VehicleInfoListManager> EnemyVehicleInfoListManager;
    std::unique_ptr<VehicleInfoListManager> playerVehicleInfoListManager;
    std::unique_ptr<StageInfoListManager> stageInfoListManager;
    // The race just finished, shown in the result dialog, cleared its stage (read by the top
    // scene); false again as soon as the next race is asked for.
    bool IsComeBackFromWinRace = false;

    // ---- the wallet of the current scene
    // Finds the scene's "PlayerInfo" object again when the one held is gone; true when a
    // wallet is held afterwards.
    bool ReAttachPlayerInfo();
    // The current scene's wallet (re-found first), or nullptr when the scene has none.
    PlayerInfo* GetPlayerInfo();

    // ---- scene changes
    // Hides the banner; without fade loads "RaceScene" at this frame's end, with fade through
    // the fader: 1 s out, load, 1 s in.
    void ChangeSceneToRace(bool isUseFade);
    // The same for "TopScene" (the first registered scene while no top scene exists).
    // Either, asked while a faded change is still under way, follows it once it has faded in
    // (the latest request wins); asked again for the scene under way, it is that change, so a
    // double tap never loads a scene twice.
    void ChangeSceneToTop(bool isUseFade);

    // ---- the restore flag (save store)
    void SaveHasRestoreData(bool hasRestoreData);
    bool HasRestoreData() const;

    // The backup text (transport form) of the wallet, the player's vehicles and the stages, as
    // they are in memory. Without a wallet object in the scene the saved wallet is used.
    std::string MakeBackupData();

    // ---- message boxes (see MessageBoxes)
    void ShowMessageBox(const std::string& msg, MessageBoxes::Action actClose);
    void ShowMessageBoxBig(const std::string& title, const std::string& msg, MessageBoxes::Action actClose);
    void ShowMessageBoxYesNo(const std::string& msg, MessageBoxes::Action actYes, MessageBoxes::Action actNo);
    void ShowInputTextBox(const std::string& msg, const std::string& inputFieldText,
                          MessageBoxes::OnClickButtonOKEvent actOK, MessageBoxes::Action actCancel);
    MessageBoxes& MessageBoxList();

    // ---- last login
    // Waits until the scene's wallet has loaded, then reports the login with the backup text.
    engine::Task UpdateLastLoginDateTime();
    // The web service says a restore on another device took this device's user ID: the
    // configuration drops the ID and secret, the player is told (until they close the message,
    // at every start), and the device registers a new ID for its own save.
    void SaveMovedAway();
    void UpdateUserLastLoginDateTimeResult(bool isSuccess);
    // The login report has been handed to the web service (tests, diagnostics).
    bool IsLastLoginReported() const { return isLastLoginReported; }

    // The four box templates by resource path.
    void ReadFields(engine::FieldReader& fields) override;
    void OnDestroy() override;
    // Tells the player, once, when a save failed during play (the disk filled up).
    void Update() override;

protected:
    void Init() override;

private:
    void LoadGameData();
    std::function<void(std::function<void(const std::string&)>, std::function<void()>)> UserIDRequest();
    void ShowSaveStoreNotice();
    void ShowSaveStoreNotice(const SaveStoreNotice& notice);
    void ChangeScene(const std::string& scene, bool isUseFade);

    std::unique_ptr<MessageBoxes> messageBoxes;
    engine::Handle<engine::Component> playerInfoObject;  // the component that owns playerInfo
    PlayerInfo* playerInfo = nullptr;                    // not owned; valid while playerInfoObject
    bool isLastLoginReported = false;
    bool isToldCannotSave = false;  // the player has been told that progress is not being kept
    bool isSaveMovedNoticeShown = false;
    engine::Task ShowSaveMovedAwayNotice();
};
