#pragma once
// The cloud backup dialog of the top scene, opened from the options. Three pages: a menu that
// leads to the other two; the backup page, which shows when the player's backup was made and
// last restored, uploads the current progress (and then shows the new restore ID and password
// once, on their own panel) or loads the player's own backup back; and the restore page, where
// a restore ID and password from another device are typed in. A fetched backup is applied only
// once the web service counts NEED_HOUR_FOR_BACKUP_AVAILABLE hours for it, and the device then
// takes over the identity of the player who made it. Every outcome is told in a message box;
// a connecting indicator covers the dialog while a request is out.
//
// Lives on the root of "Prefabs/Screens/CloudBackupDialog" in the top scene; it hooks itself
// onto the option dialog's cloud backup button when it starts.

#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

enum class CloudBackupDialogType { Menu = 0, CloudBackup = 1, Restore = 2 };

class CloudBackupDialogManager : public engine::Component, public LanguageListener {
public:
    // The captions again in the new language (the options changed it).
    void OnLanguageChanged() override;

public:
    static constexpr std::string_view PATH_CANVAS = "CanvasCloudBackupDialog";

    engine::Handle<engine::GameObject> canvasCloudBackupDialog, imageConnectEffect, imageMenu, imageCloudBackup,
        imageRestore, imageBackupDataInfoDialog;
    engine::Handle<engine::InputField> inputFieldRestoreID, inputFieldRestorePassword;
    engine::Handle<engine::Text> textMenuDialogTitle, textCloudBackupDialogTitle, textCloudDataInfoTitle,
        textCloudDataMakeDate, textCloudDataLastRestoreDate, textAboutCloudBackup, textRestoreDialogTitle,
        textRestoreIDTitle, textRestorePasswordTitle, textAboutRestore, textBackupDataInfoDialogTitle,
        textBackupDataInfoRestoreIDTitle, textBackupDataInfoRestoreID, textBackupDataInfoRestorePasswordTitle,
        textBackupDataInfoRestorePassword, textAboutBackupDataInfo;
    engine::Handle<engine::Button> buttonMenuDialogClose, buttonGoToCloudBackup, buttonGoToRestore,
        buttonGotoMenuFromCloudBackup, buttonSaveBackup, buttonLoadBackup, buttonRestoreGameData,
        buttonGoToMenuFromRestore, buttonCloseBackupDataInfoDialog;

    void Start() override;

    void Init();
    void ShowDialog();
    // false: hidden at once (the top scene's start); true: the close button's sound, bounce and close.
    void CloseDialog(bool isCallFromButton);
    // Throws std::invalid_argument("Invalid Dialog type") for a value outside the enumeration.
    void ShowPage(CloudBackupDialogType type);

    // "yyyy/MM/dd HH:mm:ss", as the backup page shows its dates.
    static std::string FormatBackupDate(const engine::DateTime& time);

private:
    void FindParts();
    void WireButtons();
    void LocalizeUI();
    void RefreshCloudBackupDataInfo();
    void BackupToCloud();
    void RegistUserIDResult();
    void BackupGameDataResult(const std::string& restoreID, const std::string& password,
                              const std::string& errorMessage);
    void RestoreGameDataFromCloudBackup(const std::string& userID, const std::string& restoreID,
                                        const std::string& password);
    void Tell(const std::string& message);
    void ConnectEffect(bool shown);
    std::string UserID() const;

    bool isInit = false;
};
