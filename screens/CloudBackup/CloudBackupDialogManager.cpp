/*
 * Runs the cloud backup dialog: a menu, a backup and a restore page that take turns, and a panel
 * that shows the codes after a save. Init runs once, from Start or from the first ShowDialog or
 * CloseDialog, and the other methods rely on the handles it fills. Requests go through
 * DBDataManager and come back in callbacks, which test a handle first because the dialog may be
 * gone by then. The connect effect is switched on before a save or restore request and off as its
 * answer arrives. Downloaded data is applied only after the error and age checks pass.
 */
#include "screens/CloudBackup/CloudBackupDialogManager.h"

#include "game/GameContext.h"
#include "core/CO.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "online/BackupData.h"
#include "online/DBDataManager.h"
#include "presentation/MarroEffect.h"
#include "progression/PlayerInfo.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"
#include "screens/Option/OptionDialogManager.h"
#include "screens/TopScene/TopSceneManager.h"

#include <cstdio>
#include <stdexcept>

using namespace engine;
using TextKey = TextManager::KEY;

namespace {

// The three pages and the code panel all hang below this node; the connect effect sits directly
// under the canvas.
constexpr std::string_view PATH_BG = "CanvasCloudBackupDialog/ImageBG";

// Takes the number from the constant that the restore callback tests against, so the texts and the
// rule cannot drift apart.
std::string WithHours(TextKey key) {
    return MarroUtil::ReplaceMark(TextManager::Get(key), CO::MSG_REPLACE_KEY_NUMBER,
                                  std::to_string(CO::NEED_HOUR_FOR_BACKUP_AVAILABLE));
}

// A button without a text child is left as it is.
void Label(Button& button, TextKey key) {
    if (Text* text = button.GetGameObject().GetComponentInChildren<Text>(true)) text->text = TextManager::Get(key);
}

}  // namespace

void CloudBackupDialogManager::Start() {
    Init();
    // The option dialog's cloud backup button opens this dialog.
    if (OptionDialogManager* options = GetWorld().FindObjectOfType<OptionDialogManager>(true)) {
        Handle<CloudBackupDialogManager> self(this);
        // The option dialog holds only this callback and need not know the class. The handle
        // guards against the callback outliving this dialog. In a scene without an option dialog
        // nothing is hooked up, and ShowDialog has to be called directly.
        options->OpenCloudBackup = [self] {
            if (self) self->ShowDialog();
        };
    }
}

// ShowDialog and CloseDialog call this as well, so they work even before Start has run. FindParts
// has to come first, because WireButtons and LocalizeUI use its handles without testing them.
void CloudBackupDialogManager::Init() {
    if (isInit) return;
    isInit = true;
    FindParts();
    WireButtons();
    LocalizeUI();
}

// Resolves each part once by its path below this object. The paths are a contract with the scene
// layout: renaming or moving a node there means changing it here too.
void CloudBackupDialogManager::FindParts() {
    GameObject& root = GetGameObject();
    const std::string bg(PATH_BG);
    // The dialog_parts lookups return references, so each handle starts out pointing at an object.
    // The rest of the class therefore uses them without null tests.
    auto object = [&](const std::string& path) { return Handle<GameObject>(&dialog_parts::RequireObject(root, path)); };
    auto text = [&](const std::string& path) { return Handle<Text>(&dialog_parts::Require<Text>(root, path, "Text")); };
    auto button = [&](const std::string& path) { return Handle<Button>(&dialog_parts::Require<Button>(root, path, "Button")); };
    auto input = [&](const std::string& path) {
        return Handle<InputField>(&dialog_parts::Require<InputField>(root, path, "InputField"));
    };
    canvasCloudBackupDialog = object(std::string(PATH_CANVAS));
    imageConnectEffect = object(std::string(PATH_CANVAS) + "/ImageConnectEffect");
    imageMenu = object(bg + "/ImageMenu");
    imageCloudBackup = object(bg + "/ImageCloudBackup");
    imageRestore = object(bg + "/ImageRestore");
    imageBackupDataInfoDialog = object(bg + "/ImageBackupDataInfoDialog");

    const std::string menu = bg + "/ImageMenu/";
    textMenuDialogTitle = text(menu + "ImageHeader/TextTitle");
    buttonMenuDialogClose = button(menu + "ButtonClose");
    buttonGoToCloudBackup = button(menu + "ButtonGoToCloudBackup");
    buttonGoToRestore = button(menu + "ButtonGoToRestore");

    const std::string backup = bg + "/ImageCloudBackup/";
    textCloudBackupDialogTitle = text(backup + "ImageHeader/TextTitle");
    buttonGotoMenuFromCloudBackup = button(backup + "ButtonBack");
    buttonSaveBackup = button(backup + "ButtonSaveBackup");
    buttonLoadBackup = button(backup + "ButtonLoadBackup");
    textCloudDataInfoTitle = text(backup + "TextCloudDataInfoTitle");
    textCloudDataMakeDate = text(backup + "TextCloudDataMakeDate");
    textCloudDataLastRestoreDate = text(backup + "TextCloudDataLastRestoreDate");
    textAboutCloudBackup = text(backup + "TextAbout");

    const std::string restore = bg + "/ImageRestore/";
    textRestoreDialogTitle = text(restore + "ImageHeader/TextTitle");
    textRestoreIDTitle = text(restore + "TextRestoreIDTitle");
    textRestorePasswordTitle = text(restore + "TextRestorePasswordTitle");
    inputFieldRestoreID = input(restore + "InputFieldRestoreID");
    inputFieldRestorePassword = input(restore + "InputFieldRestorePassword");
    buttonRestoreGameData = button(restore + "ButtonRestoreGameData");
    textAboutRestore = text(restore + "TextAbout");
    buttonGoToMenuFromRestore = button(restore + "ButtonBack");

    // This panel is a sibling of the pages and not one of them, so ShowPage leaves it alone.
    // BackupGameDataResult opens it; its own close button and ShowDialog hide it.
    const std::string info = bg + "/ImageBackupDataInfoDialog/";
    textBackupDataInfoDialogTitle = text(info + "ImageHeader/TextTitle");
    textBackupDataInfoRestoreIDTitle = text(info + "TextRestoreIDTitle");
    textBackupDataInfoRestoreID = text(info + "TextRestoreID");
    textBackupDataInfoRestorePasswordTitle = text(info + "TextRestorePasswordTitle");
    textBackupDataInfoRestorePassword = text(info + "TextRestorePassword");
    textAboutBackupDataInfo = text(info + "TextAbout");
    buttonCloseBackupDataInfoDialog = button(info + "ButtonClose");
}

// The handlers capture a handle to the dialog, and those that ask a question test it again when
// the answer comes, since the dialog can disappear while the message box is open.
void CloudBackupDialogManager::WireButtons() {
    Handle<CloudBackupDialogManager> self(this);
    // Clearing first makes this handler the only one, so wiring again replaces it instead of
    // running it twice. It also drops listeners added elsewhere.
    auto wire = [](Handle<Button>& button, std::function<void()> action) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    // Builds the handler for a page change. The button pointer is copied now, because the
    // reference parameter ends with this call, and it is used only after self has been tested.
    auto goTo = [this, self](Handle<Button>& button, CloudBackupDialogType page) {
        Button* pressed = button.Get();
        return [self, pressed, page] {
            if (!self) return;
            dialog_effects::SelectAndClick(pressed->GetGameObject());
            // Does not wait for the click effect to end, unlike CloseDialog, which continues from
            // the effect's callback.
            self->ShowPage(page);
        };
    };
    wire(buttonGoToCloudBackup, goTo(buttonGoToCloudBackup, CloudBackupDialogType::CloudBackup));
    wire(buttonGoToRestore, goTo(buttonGoToRestore, CloudBackupDialogType::Restore));
    wire(buttonGotoMenuFromCloudBackup, goTo(buttonGotoMenuFromCloudBackup, CloudBackupDialogType::Menu));
    wire(buttonGoToMenuFromRestore, goTo(buttonGoToMenuFromRestore, CloudBackupDialogType::Menu));
    // Plays no click effect here, as CloseDialog(true) does that itself.
    wire(buttonMenuDialogClose, [self] {
        if (self) self->CloseDialog(true);
    });
    wire(buttonSaveBackup, [self] {
        // The world is reached through self, so self has to be tested before the lookup and not
        // just after it. Without a GameManager there is no way to ask the question, and the press
        // does nothing.
        GameManager* game = self ? GameContext::Of(self->GetWorld()).Game() : nullptr;
        if (!self || !game) return;
        // Only "yes" carries an action; the empty second callback makes "no" leave everything as
        // it was.
        game->ShowMessageBoxYesNo(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_BACKUP), [self] {
            if (self) self->BackupToCloud();
        }, {});
    });
    wire(buttonLoadBackup, [self] {
        GameManager* game = self ? GameContext::Of(self->GetWorld()).Game() : nullptr;
        if (!self || !game) return;
        game->ShowMessageBoxYesNo(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_RESTORE), [self] {
            // A user id with both codes blank asks for this player's own backup, which keeps the
            // device's present secret.
            if (self) self->RestoreGameDataFromCloudBackup(self->UserID(), "", "");
        }, {});
    });
    wire(buttonRestoreGameData, [self] {
        GameManager* game = self ? GameContext::Of(self->GetWorld()).Game() : nullptr;
        if (!self || !game) return;
        // Only blank fields are caught here, before the question is asked. Whether the codes match
        // a backup is known from the service's answer.
        if (self->inputFieldRestoreID->GetText().empty() || self->inputFieldRestorePassword->GetText().empty()) {
            self->Tell(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_ERROR_REQUIRE_RESTORE_ID_CODE));
            return;
        }
        // The fields are read when "yes" is pressed, not when the question was asked.
        game->ShowMessageBoxYesNo(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_RESTORE), [self] {
            // The blank user id is what makes RestoreGameDataFromCloudBackup go by the codes and
            // create a new device secret.
            if (self)
                self->RestoreGameDataFromCloudBackup("", self->inputFieldRestoreID->GetText(),
                                                     self->inputFieldRestorePassword->GetText());
        }, {});
    });
    wire(buttonCloseBackupDataInfoDialog, [self] {
        if (!self) return;
        dialog_effects::SelectAndClick(self->buttonCloseBackupDataInfoDialog->GetGameObject());
        // The end callback needs just the panel, so it holds a handle to that and works even if
        // the manager has gone by then.
        Handle<GameObject> panel = self->imageBackupDataInfoDialog;
        // The panel is deactivated only when the animation ends; doing it at once would hide the
        // shrinking. BackupGameDataResult sets the scale back to one when it shows the panel
        // again.
        MarroEffect::ScaleDown(*panel, MarroEffect::WINDOW_POPUP_SEC, [panel] {
            if (panel) panel->SetActive(false);
        });
    });
}

void CloudBackupDialogManager::OnLanguageChanged() {
    // Before Init the handles are empty. Nothing is lost by skipping the call, since Init fetches
    // all texts itself.
    if (isInit) LocalizeUI();
}

// Sets the fixed captions and blanks the fields that are filled at run time. It runs again on a
// language change, so whatever those fields showed is cleared then as well.
void CloudBackupDialogManager::LocalizeUI() {
    textMenuDialogTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_MENU_DIALOG_TITLE);
    Label(*buttonMenuDialogClose, TextKey::CAPTION_CLOSE);
    Label(*buttonGoToCloudBackup, TextKey::BUTTON_CAPTION_GOTO_CLOUD_BACKUP);
    Label(*buttonGoToRestore, TextKey::BUTTON_CAPTION_GOTO_RESTORE);
    textCloudBackupDialogTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DIALOG_TITLE);
    Label(*buttonGotoMenuFromCloudBackup, TextKey::CAPTION_BACK);
    Label(*buttonSaveBackup, TextKey::CAPTION_SAVE_TO_CLOUD);
    Label(*buttonLoadBackup, TextKey::CAPTION_LOAD_FROM_CLOUD);
    textCloudDataInfoTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DATA_TITLE);
    // Both dates stay blank until RefreshCloudBackupDataInfo writes them again.
    textCloudDataMakeDate->text.clear();
    textCloudDataLastRestoreDate->text.clear();
    textAboutCloudBackup->text = WithHours(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DIALOG_DESCTIPTION);
    textRestoreDialogTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DIALOG_TITLE);
    textRestoreIDTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_ID_TITLE);
    textRestorePasswordTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_PASSWORD_TITLE);
    Label(*buttonRestoreGameData, TextKey::CAPTION_RESTORE_GAME_DATA);
    textAboutRestore->text = WithHours(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DIALOG_DESCRIPTION);
    Label(*buttonGoToMenuFromRestore, TextKey::CAPTION_BACK);
    textBackupDataInfoDialogTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_BACKUP_DATA_INFO_DIALOG_TITLE);
    textBackupDataInfoRestoreIDTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_ID_TITLE);
    // The two code fields get their values from BackupGameDataResult after a successful save.
    textBackupDataInfoRestoreID->text.clear();
    textBackupDataInfoRestorePasswordTitle->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_PASSWORD_TITLE);
    textBackupDataInfoRestorePassword->text.clear();
    textAboutBackupDataInfo->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_BACKUP_DATA_INFO_DIALOG_DESCRIPTION);
    Label(*buttonCloseBackupDataInfoDialog, TextKey::CAPTION_CLOSE);
    // The caption inside the connect effect is optional, unlike the parts that FindParts requires.
    if (Text* connecting = imageConnectEffect->GetComponentInChildren<Text>(true))
        connecting->text = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CONNECTING);
}

// Brings the dialog to a known state whatever the last visit left behind: effect off, code panel
// hidden, menu page in front.
void CloudBackupDialogManager::ShowDialog() {
    Init();
    canvasCloudBackupDialog->SetActive(true);
    // The dates are requested on opening, because ShowPage does not ask for them. The answer may
    // arrive while any page is showing.
    RefreshCloudBackupDataInfo();
    ConnectEffect(false);
    imageBackupDataInfoDialog->SetActive(false);
    ShowPage(CloudBackupDialogType::Menu);
}

void CloudBackupDialogManager::CloseDialog(bool isCallFromButton) {
    Init();
    // A close from code hides the canvas at once, with no click effect or animation.
    if (!isCallFromButton) {
        canvasCloudBackupDialog->SetActive(false);
        return;
    }
    // The callback works on these two objects alone, so it holds their handles instead of one to
    // the manager, and gives up if either has gone.
    Handle<GameObject> canvas = canvasCloudBackupDialog;
    Handle<GameObject> menu = imageMenu;
    dialog_effects::SelectAndClick(buttonMenuDialogClose->GetGameObject(), [canvas, menu] {
        if (!canvas || !menu) return;
        // It is the menu page that is animated away, since the button wired to this path is on
        // that page.
        MarroEffect::CloseDialog(*canvas, *menu, &dialog_parts::RequireObject(*canvas, "ImageBG"), {},
                                 MarroEffect::WINDOW_POPUP_SEC);
    });
}

// The switch runs before anything is toggled, so an unknown type throws with the visible page
// unchanged. It also guarantees that page is set when it is dereferenced below.
void CloudBackupDialogManager::ShowPage(CloudBackupDialogType type) {
    GameObject* page = nullptr;
    switch (type) {
        case CloudBackupDialogType::Menu: page = imageMenu.Get(); break;
        case CloudBackupDialogType::CloudBackup: page = imageCloudBackup.Get(); break;
        case CloudBackupDialogType::Restore: page = imageRestore.Get(); break;
        default: throw std::invalid_argument("Invalid Dialog type");
    }
    // Each page is compared with the same type, so exactly one of the three ends up active.
    imageMenu->SetActive(type == CloudBackupDialogType::Menu);
    imageCloudBackup->SetActive(type == CloudBackupDialogType::CloudBackup);
    imageRestore->SetActive(type == CloudBackupDialogType::Restore);
    // The menu page grows over the dimmer; the other two pages replace it under the same dimmer.
    GameObject* background =
        type == CloudBackupDialogType::Menu ? &dialog_parts::RequireObject(*canvasCloudBackupDialog, "ImageBG") : nullptr;
    MarroEffect::ShowDialog(*canvasCloudBackupDialog, *page, background, 1.0f, false, {}, MarroEffect::WINDOW_POPUP_SEC);
}

std::string CloudBackupDialogManager::FormatBackupDate(const DateTime& t) {
    // The date takes 10 characters, the space 1 and the time 8; with the terminator that is 20 of
    // the 24 bytes. Padding keeps the width fixed, so month 3 prints as 03. A longer result would
    // be cut off by snprintf, not written past the end.
    char text[24];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                  t.Second());
    return text;
}

// An empty result covers three cases alike: no game, no configuration, or a player who has no id
// yet.
std::string CloudBackupDialogManager::UserID() const {
    GameManager* game = GameContext::Of(GetWorld()).Game();
    return game && game->ConfigManager ? game->ConfigManager->UserID : std::string();
}

// Without a GameManager the message is dropped, so callers must not count on the player having
// seen it.
void CloudBackupDialogManager::Tell(const std::string& message) {
    if (GameManager* game = GameContext::Of(GetWorld()).Game()) game->ShowMessageBox(message, {});
}

void CloudBackupDialogManager::ConnectEffect(bool shown) { imageConnectEffect->SetActive(shown); }

// Fills the two date lines of the backup page. It may be called while an earlier request is still
// open; the answer that arrives last is the one that stays on screen.
void CloudBackupDialogManager::RefreshCloudBackupDataInfo() {
    const std::string userID = UserID();
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    // No request is sent without an id or a service. The "connecting" text then stays until a
    // later call finds both.
    if (userID.empty() || !web) {
        const std::string connecting = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_CONNECTING);
        textCloudDataMakeDate->text = connecting;
        textCloudDataLastRestoreDate->text = connecting;
        return;
    }
    Handle<CloudBackupDialogManager> self(this);
    // Asks by user id with blank codes and uses just the two dates and the error from the answer;
    // the saved game that comes with it is ignored here.
    web->GetGameDataFromCloudBackup(
        userID, "", "",
        [self](const std::string&, const std::string&, const std::string&, const DateTime& registDateTime,
               const DateTime& lastRestoreDateTime, int, int, const std::string&, const std::string& errorMessage) {
            if (!self) return;
            // Whatever the error is, both lines show the "no backups" text and no message box
            // opens.
            if (!errorMessage.empty()) {
                const std::string none = TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_NO_BACKUPS);
                self->textCloudDataMakeDate->text = none;
                self->textCloudDataLastRestoreDate->text = none;
                return;
            }
            self->textCloudDataMakeDate->text = MarroUtil::ReplaceMark(
                TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_MAKE_DATE), CO::MSG_REPLACE_KEY_STRING,
                FormatBackupDate(registDateTime));
            // A default-constructed DateTime stands for "never restored" and leaves the line
            // empty, where it would otherwise print as a date.
            self->textCloudDataLastRestoreDate->text =
                lastRestoreDateTime == DateTime()
                    ? std::string()
                    : MarroUtil::ReplaceMark(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DATE),
                                             CO::MSG_REPLACE_KEY_STRING, FormatBackupDate(lastRestoreDateTime));
        });
}

// Saves in one or two rounds. A player with an id is saved directly; one without is registered
// first, and RegistUserIDResult then calls this method again.
void CloudBackupDialogManager::BackupToCloud() {
    GameManager* game = GameContext::Of(GetWorld()).Game();
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    if (!game || !game->ConfigManager || !web) {
        // The suffix tells this failure from the same message in RestoreGameDataFromCloudBackup,
        // which ends in ":001".
        Tell(TextManager::Get(TextKey::MSG_TEMPLATE_DB_NETWORK_ERROR) + ":002");
        return;
    }
    // Switched on after the early exit, so a missing service cannot leave the effect showing. Both
    // paths below need it.
    ConnectEffect(true);
    Handle<CloudBackupDialogManager> self(this);
    if (game->ConfigManager->UserID.empty()) {
        // The callback carries no result; RegistUserIDResult judges success by whether the id has
        // been filled in.
        game->ConfigManager->RegistUserID([self] {
            if (self) self->RegistUserIDResult();
        });
        // Nothing is sent in this round, as the backup needs the id that is still being requested.
        return;
    }
    // The data is gathered at the moment of sending, so after a registration it reflects the game
    // as it stands then, not as it was when "yes" was pressed.
    web->BackupGameDataToCloud(game->MakeBackupData(),
                               [self](const std::string& restoreID, const std::string& password, const std::string& error) {
                                   if (self) self->BackupGameDataResult(restoreID, password, error);
        });
}

void CloudBackupDialogManager::RegistUserIDResult() {
    ConnectEffect(false);
    // The second call finds the id and goes straight to saving, switching the effect on again. A
    // failed registration ends in a message and is not retried, so the two methods cannot call
    // each other endlessly.
    if (!UserID().empty())
        BackupToCloud();
    else
        Tell(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_MAKE_USER_ID_FAIL));
}

void CloudBackupDialogManager::BackupGameDataResult(const std::string& restoreID, const std::string& password,
                                                    const std::string& errorMessage) {
    ConnectEffect(false);
    // On failure the code panel stays closed and its fields keep their former contents.
    if (!errorMessage.empty()) {
        Tell(errorMessage);
        return;
    }
    // Shown once: the game keeps no copy of either.
    textBackupDataInfoRestoreID->text = restoreID;
    textBackupDataInfoRestorePassword->text = password;
    imageBackupDataInfoDialog->SetActive(true);
    // Needed because closing the panel shrinks it with ScaleDown; without this a second save in
    // the same session could bring up a panel too small to read.
    imageBackupDataInfoDialog->GetTransform().SetLocalScale(Vector3::One());
    // The save has changed the creation date, so the lines on the backup page are fetched again.
    RefreshCloudBackupDataInfo();
}

// Loads a backup either by user id, with blank codes, or by the two codes, with a blank user id.
// All checks on the downloaded data happen in the callback, and until they pass the local save is
// untouched.
void CloudBackupDialogManager::RestoreGameDataFromCloudBackup(const std::string& userID, const std::string& restoreID,
                                                              const std::string& password) {
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    if (!web) {
        Tell(TextManager::Get(TextKey::MSG_TEMPLATE_DB_NETWORK_ERROR) + ":001");
        return;
    }
    // A restore with the codes moves the backup's player to this device under a new secret,
    // which the service binds once the backup may be applied; the device's own backup is
    // loaded with the secret it has.
    std::string newSecret;
    if (userID.empty()) {
        newSecret = ConfigManager::MakeDeviceSecret();
        // Has to stop here: the callback reads an empty newSecret as "own backup" and would apply
        // the data with the device's present secret.
        if (newSecret.empty()) {
            Tell(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_FAIL));
            return;
        }
    }
    // Comes after the last early return, so from here on it is the answer that switches the effect
    // off.
    ConnectEffect(true);
    Handle<CloudBackupDialogManager> self(this);
    // The callback keeps its own copy of newSecret, because the local is gone by the time it runs.
    // The same value goes to the service and into the local save, so the two agree after the
    // restore.
    web->GetGameDataFromCloudBackup(
        userID, restoreID, password,
        [self, newSecret](const std::string& answerRestoreID, const std::string& answerPassword, const std::string& answerUserID,
               const DateTime&, const DateTime&, int, int elapsedHour, const std::string& gameData,
               const std::string& errorMessage) {
            // If the dialog has gone in the meantime the answer is discarded and nothing is
            // restored.
            if (!self) return;
            self->ConnectEffect(false);
            if (!errorMessage.empty()) return self->Tell(errorMessage);
            // Exactly the required number of hours is enough; one hour less is refused, with the
            // limit named in the message.
            if (elapsedHour < CO::NEED_HOUR_FOR_BACKUP_AVAILABLE)
                return self->Tell(WithHours(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_ERROR_TIME_HAS_NOT_ELAPSED));
            GameManager* game = GameContext::Of(self->GetWorld()).Game();
            PlayerInfo* wallet = game ? game->GetPlayerInfo() : nullptr;
            // The order of the chain matters: each pointer is tested before ApplyBackupText
            // dereferences it. A missing manager and rejected backup text both end in the same
            // failure message.
            const bool restored = wallet && game->playerVehicleInfoListManager && game->stageInfoListManager &&
                                  game->ConfigManager &&
                                  BackupData::ApplyBackupText(
                                      gameData, answerUserID,
                                      newSecret.empty() ? game->ConfigManager->DeviceSecret : newSecret, *wallet,
                                      *game->playerVehicleInfoListManager, *game->stageInfoListManager,
                                      *game->ConfigManager);
            if (!restored) return self->Tell(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_FAIL));
            // The running scene shows the restored save at once, before the message is closed.
            wallet->PlayerInfoToScreen(false);
            // The top scene's manager may be absent; the restore itself does not depend on it.
            if (TopSceneManager* top = self->GetWorld().FindObjectOfType<TopSceneManager>(true)) {
                top->StageInfoToScreen();
                top->RefreshQuestBadge();
            }
            // Counted with the codes of the answer (none for the device's own backup, which the
            // service finds by the secret).
            if (DBDataManager* web = GameContext::Of(self->GetWorld()).Web()) {
                // The result of the count is ignored: the restore is already applied and stands
                // either way. The refresh waits for this answer, so that the restore date is read
                // after the service has handled the update.
                web->UpdateRestoreCountOnCloudBackup(answerUserID, answerRestoreID, answerPassword, [self](bool) {
                    if (self) self->RefreshCloudBackupDataInfo();
                });
            }
            // Told at once, without waiting for the count to be answered.
            self->Tell(TextManager::Get(TextKey::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_SUCCESS));
        },
        newSecret);
}
