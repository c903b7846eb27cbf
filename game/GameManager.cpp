#include "game/GameManager.h"

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "core/FadeManager.h"
#include "core/SaveStoreNotice.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "game/GameContext.h"
#include "game/NoAdvertisingClient.h"
#include "game/NoWebServiceClient.h"
#include "online/DBDataManager.h"
#include "online/PresentReceipts.h"
#include "online/BackupData.h"
#include "presentation/AudioManager.h"
#include "core/CO.h"
#include "core/LanguageChange.h"
#include "presentation/MarroEffect.h"
#include "core/TextManager.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoOwner.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "vehicles/VehicleInfoListManager.h"

#include <exception>

WebServiceClient& GameManager::WebService() const { return GameContext::Of(GetWorld()).WebService(); }

// The configuration's way of asking the web service for a user ID.
std::function<void(std::function<void(const std::string&)>, std::function<void()>)> GameManager::UserIDRequest() {
    engine::Handle<GameManager> self(this);
    return [self](std::function<void(const std::string&)> processResult, std::function<void()> nextProcess) {
        if (self) {
            self->WebService().RegistUserID(std::move(processResult), std::move(nextProcess));
            return;
        }
        if (processResult) processResult("");
        if (nextProcess) nextProcess();
    };
}

AdvertisingClient& GameManager::Advertising() const { return GameContext::Of(GetWorld()).Advertising(); }

// The boxes exist from construction on because Init, ReadFields and OnDestroy dereference them
// without a check.
GameManager::GameManager() : messageBoxes(std::make_unique<MessageBoxes>()) {}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs the
// complete type to delete its object.
GameManager::~GameManager() = default;

void GameManager::Init() {
    // Steps 1 and 2 (the base's flag, the silent log) need nothing here; the number culture is
    // the fixed ParseCultureInfo and the frame loop runs at engine::TARGET_FRAME_RATE.
    messageBoxes->UseWorld(GetWorld());
    try {
        LoadGameData();
    } catch (const std::exception& error) {
        const std::string message = std::string(INIT_ERROR_PREFIX) + error.what();
        engine::Log::Error("game", message);
        try {
            ShowMessageBox(message, {});
        } catch (const std::exception& boxError) {
            engine::Log::Error("game", std::string("the error could not be shown: ") + boxError.what());
        }
    }
    // A boot that failed before the configuration was read still needs it: the boot is
    // counted and the player's switches and user ID hold.
    if (!ConfigManager) ConfigManager = std::make_unique<::ConfigManager>(UserIDRequest());
    ShowSaveStoreNotice();
    // The world's sound, review and race parts read the player's switches and counters here.
    engine::Handle<GameManager> self(this);
    ::ConfigManager::SourceOf(GetWorld()) = [self]() -> ::ConfigManager* {
        return self ? self->ConfigManager.get() : nullptr;
    };
    ConfigManager->IncBootCount();
    if (!ConfigManager->UserID.empty()) StartTask(UpdateLastLoginDateTime(), "UpdateLastLoginDateTime");
    if (ConfigManager->IsSaveMovedAway) StartTask(ShowSaveMovedAwayNotice(), "ShowSaveMovedAwayNotice");
}

void GameManager::ShowSaveStoreNotice() {
    // Told once, at start: a save that cannot be written, or one that was damaged and set aside.
    const auto notice = SaveStoreNotice::ForCurrentStore();
    if (!notice) return;
    ShowSaveStoreNotice(*notice);
}

void GameManager::Update() {
    if (isToldCannotSave || !IsInitialized()) return;  // the boot opened the store
    if (const auto notice = SaveStoreNotice::ForWriteFailure()) ShowSaveStoreNotice(*notice);
}

void GameManager::ShowSaveStoreNotice(const SaveStoreNotice& notice) {
    if (notice.NoticeKind() == SaveStoreNotice::Kind::CANNOT_SAVE) isToldCannotSave = true;
    const std::string text = notice.Fill(TextManager::Get(notice.TextKey()));
    engine::Log::Warning("game", text);
    try {
        ShowMessageBox(text, {});
    } catch (const std::exception& boxError) {
        engine::Log::Error("game", std::string("the notice could not be shown: ") + boxError.what());
    }
}

void GameManager::LoadGameData() {
    auto players = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST));
    players->LoadVehicleInfo();
    playerVehicleInfoListManager = std::move(players);
    // The opponents keep the level 1 of construction until a race sets their levels.
    EnemyVehicleInfoListManager = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST));
    ConfigManager = std::make_unique<::ConfigManager>(UserIDRequest());
    auto stages = std::make_unique<StageInfoListManager>(std::string(CO::FILE_PATH_STAGE_LIST));
    stages->LoadStageInfo();
    stageInfoListManager = std::move(stages);
    TutorialManager = std::make_unique<::TutorialManager>();
    TextManager::Init(language_change::LanguageFor(ConfigManager->Language));
    IsComeBackFromWinRace = false;
}

// Answers from the held pointer while the handle shows its owner alive, and otherwise searches the
// world again. Both members are cleared before the search, so a false result leaves no pointer
// into a destroyed object behind.
bool GameManager::ReAttachPlayerInfo() {
    if (playerInfoObject && playerInfo) return true;
    playerInfo = nullptr;
    playerInfoObject.Reset();
    engine::GameObject* object = GetWorld().Find(PlayerInfoOwner::PLAYER_INFO_OBJECT_NAME);
    if (!object) return false;
    PlayerInfoOwner* owner = object->GetComponent<PlayerInfoOwner>();
    if (!owner) return false;
    // The wallet is part of its owner, so the handle watches the owning component: once it goes
    // empty, playerInfo must not be used.
    playerInfoObject = dynamic_cast<engine::Component*>(owner);
    playerInfo = &owner->Wallet();
    return true;
}

PlayerInfo* GameManager::GetPlayerInfo() { return ReAttachPlayerInfo() ? playerInfo : nullptr; }

void GameManager::ChangeSceneToRace(bool isUseFade) {
    Advertising().BannerVisible(false);
    // A new race: only its own result dialog may say it was won, so a race that is left
    // (pause) never brings back the win of the one before it.
    IsComeBackFromWinRace = false;
    ChangeScene(CO::RACE_SCENE_NAME, isUseFade);
}

void GameManager::ChangeSceneToTop(bool isUseFade) {
    const engine::SceneRegistry& scenes = GetWorld().Scenes();
    if (scenes.Contains(CO::TOP_SCENE_NAME) || scenes.Names().empty()) {
        ChangeScene(CO::TOP_SCENE_NAME, isUseFade);
    } else {
        // Until the game has its menu, "back to the top" is the first scene the game registered.
        ChangeScene(scenes.Names().front(), isUseFade);
    }
}

void GameManager::ChangeScene(const std::string& scene, bool isUseFade) {
    FadeManager* fader = FadeManager::In(GetWorld());
    if (fader && fader->isFading) {
        // A change asked for during a fade (a race started from the menu while it still fades
        // in, the pause button in the race's fade-in) happens once the running one has ended:
        // the player may have paid for it already. The fader merges a double tap on a leaving
        // button into the change under way.
        fader->LoadScene(scene, isUseFade ? CO::CHANGE_SCENE_FADE_SEC : 0.0f);
        return;
    }
    if (isUseFade) {
        if (fader) {
            fader->LoadScene(scene, CO::CHANGE_SCENE_FADE_SEC);
            return;
        }
    }
    if (!GetWorld().Scenes().Contains(scene)) {
        engine::Log::Error("game", "no scene named \"" + scene + "\"; staying in \"" + GetWorld().ActiveSceneName() + "\"");
        return;
    }
    GetWorld().LoadScene(scene);
}

void GameManager::SaveHasRestoreData(bool hasRestoreData) {
    EncryptedPrefs::SaveBool(PREFS_KEY_HAS_RESTORE_DATA, hasRestoreData);
}

bool GameManager::HasRestoreData() const { return EncryptedPrefs::LoadBool(PREFS_KEY_HAS_RESTORE_DATA, false); }

// An empty result means a catalogue is missing after a failed boot and nothing could be packed.
// The live wallet is preferred, and the saved one is read only when the scene has none.
std::string GameManager::MakeBackupData() {
    if (!playerVehicleInfoListManager || !stageInfoListManager) return {};
    if (ReAttachPlayerInfo())
        return BackupData::MakeBackupData(*playerInfo, *playerVehicleInfoListManager, *stageInfoListManager);
    // No wallet in this scene: every change of it was saved the moment it happened, so the
    // saved wallet is the wallet.
    PlayerInfo saved;
    saved.LoadPlayerInfo();
    return BackupData::MakeBackupData(saved, *playerVehicleInfoListManager, *stageInfoListManager);
}

void GameManager::ShowMessageBox(const std::string& msg, MessageBoxes::Action actClose) {
    MessageBoxList().ShowMessageBox(msg, std::move(actClose));
}

void GameManager::ShowMessageBoxBig(const std::string& title, const std::string& msg, MessageBoxes::Action actClose) {
    MessageBoxList().ShowMessageBoxBig(title, msg, std::move(actClose));
}

void GameManager::ShowMessageBoxYesNo(const std::string& msg, MessageBoxes::Action actYes,
                                      MessageBoxes::Action actNo) {
    MessageBoxList().ShowMessageBoxYesNo(msg, std::move(actYes), std::move(actNo));
}

void GameManager::ShowInputTextBox(const std::string& msg, const std::string& inputFieldText,
                                   MessageBoxes::OnClickButtonOKEvent actOK, MessageBoxes::Action actCancel) {
    MessageBoxList().ShowInputTextBox(msg, inputFieldText, std::move(actOK), std::move(actCancel));
}

// Hands over the current world on each access. The show methods above go through here, so
// MessageBoxes::Build finds a world set.
MessageBoxes& GameManager::MessageBoxList() {
    messageBoxes->UseWorld(GetWorld());
    return *messageBoxes;
}

// Looks for a loaded wallet once a second, sends one report and ends. If the wallet is ready 2.5 s
// after the first look, the looks at about 1 s and 2 s fail and the one at about 3 s sends. The
// test for the wallet must come first, since IsInit is read through its pointer.
engine::Task GameManager::UpdateLastLoginDateTime() {
    while (!ReAttachPlayerInfo() || !playerInfo->IsInit) co_await engine::WaitSeconds(LAST_LOGIN_WAIT_SEC);
    isLastLoginReported = true;
    // The reply may arrive after this object is gone; the handle turns a late one into a no-op.
    engine::Handle<GameManager> self(this);
    WebService().UpdateUserLastLoginDateTime(ConfigManager->UserID, MakeBackupData(), [self](bool isSuccess) {
        if (self) self->UpdateUserLastLoginDateTimeResult(isSuccess);
    });
}

void GameManager::UpdateUserLastLoginDateTimeResult(bool isSuccess) {
    // Success or failure changes nothing in the game.
    engine::Log::Debug("game", isSuccess ? "login reported" : "login report failed");
    // Presents received on an earlier start whose receipt never got through go again now.
    DBDataManager* web = DBDataManager::In(GetWorld());
    if (web && ConfigManager && !ConfigManager->UserID.empty())
        PresentReceipts::ReportPending(*web, ConfigManager->UserID, {});
}

void GameManager::SaveMovedAway() {
    if (!ConfigManager || ConfigManager->UserID.empty()) return;
    ConfigManager->SaveMovedAway();
    // A new identity for this device's own save, so backups and presents work again.
    ConfigManager->RegistUserID({});
    StartTask(ShowSaveMovedAwayNotice(), "ShowSaveMovedAwayNotice");
}

engine::Task GameManager::ShowSaveMovedAwayNotice() {
    if (isSaveMovedNoticeShown) co_return;
    isSaveMovedNoticeShown = true;
    // Told on the menu, once it is there.
    while (!ReAttachPlayerInfo()) co_await engine::WaitSeconds(LAST_LOGIN_WAIT_SEC);
    engine::Handle<GameManager> self(this);
    ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_SAVE_MOVED_TO_ANOTHER_DEVICE), [self] {
        if (!self || !self->ConfigManager) return;
        self->isSaveMovedNoticeShown = false;
        self->ConfigManager->IsSaveMovedAway = false;
        self->ConfigManager->SaveConfig();
    });
}

// The paths are read straight into the strings that the show methods pass to Build, so a new path
// counts from the next box opened.
void GameManager::ReadFields(engine::FieldReader& fields) {
    fields.Read("canvasMessageBoxTemplate", messageBoxes->canvasMessageBoxTemplate);
    fields.Read("canvasMessageBoxBigTemplate", messageBoxes->canvasMessageBoxBigTemplate);
    fields.Read("canvasMessageBoxYesNoTemplate", messageBoxes->canvasMessageBoxYesNoTemplate);
    fields.Read("canvasInputTextBoxTemplate", messageBoxes->canvasInputTextBoxTemplate);
}

// Open boxes are kept across scene loads and their buttons call into messageBoxes through a plain
// pointer, so they must go before it does.
void GameManager::OnDestroy() { messageBoxes->CloseAllNow(); }
