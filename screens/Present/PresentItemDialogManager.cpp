/*
 * Runs a cycle of requests and answers around one present at a time. CheckPresentData asks
 * DBDataManager, and its callback stores the answer in presentItemInfo, fills the widgets and pops
 * the dialog up. The receive button reports the receipt; the result credits the wallet on success
 * and shows a message that leads to CloseDialog(true), which asks again. The callbacks hold a
 * Handle to the dialog instead of a bare pointer and test it, since the dialog may be gone when an
 * answer arrives.
 */
#include "screens/Present/PresentItemDialogManager.h"

#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "online/DBDataManager.h"
#include "presentation/MarroEffect.h"
#include "progression/PlayerInfo.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"

#include <cstdio>
#include <stdexcept>

using namespace engine;

void PresentItemDialogManager::Start() { Init(); }

// Init and CloseDialog both call this, so partsFound makes sure that the search runs once.
void PresentItemDialogManager::FindParts() {
    if (partsFound) return;
    partsFound = true;
    GameObject& root = GetGameObject();
    const std::string panel(PATH_PANEL);
    // Takes paths relative to the panel: "TextItemName" is looked up as
    // "CanvasPresentItemDialog/ImageBG/ImageDialog/TextItemName".
    auto text = [&](const char* path) { return Handle<Text>(&dialog_parts::Require<Text>(root, panel + "/" + path, "Text")); };
    canvasPresentItemDialog = &dialog_parts::RequireObject(root, PATH_CANVAS);
    // The connecting picture hangs directly on the canvas, outside the panel, so its path starts
    // from PATH_CANVAS.
    imageConnectEffect = &dialog_parts::RequireObject(root, std::string(PATH_CANVAS) + "/ImageConnectEffect");
    textDialogTitle = text("ImageHeader/TextTitle");
    textItemCount = text("TextItemCount");
    textItemName = text("TextItemName");
    textItemDescription = text("TextItemDescription");
    textRegistDateTime = text("TextRegistDateTime");
    textMessage = text("TextMessage");
    imageItemIcon = &dialog_parts::Require<Image>(root, panel + "/ImageItemIcon", "Image");
    buttonGetItem = &dialog_parts::Require<Button>(root, panel + "/ButtonGetItem", "Button");
}

// Run at start and before every check and showing, so the button never has two listeners.
void PresentItemDialogManager::Init() {
    FindParts();
    buttonGetItem->onClick.RemoveAllListeners();
    buttonGetItem->onClick.AddListener([this] { OnClickButtonGetItem(); });
    textDialogTitle->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESENT_ITEM_DIALOG_TITLE);
    // This label and the button's are optional: without a Text child the step is skipped.
    if (Text* connecting = imageConnectEffect->GetComponentInChildren<Text>(true))
        connecting->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_CONNECTING);
    if (Text* label = buttonGetItem->GetGameObject().GetComponentInChildren<Text>(true))
        label->text = TextManager::Get(TextManager::KEY::CAPTION_RECEIVE);
}

// Empty when there is no GameManager or it has no configuration; CheckPresentData then sends no
// request.
std::string PresentItemDialogManager::UserID() const {
    GameManager* game = GameManager::Instance();
    return game && game->ConfigManager ? game->ConfigManager->UserID : std::string();
}

void PresentItemDialogManager::CheckPresentAndShowPresentItemDialog() {
    Init();
    CheckPresentData();
}

void PresentItemDialogManager::CheckPresentData() {
    const std::string userID = UserID();
    DBDataManager* web = DBDataManager::Instance();
    if (userID.empty() || !web) return;
    Handle<PresentItemDialogManager> self(this);
    web->GetPresentData(userID, [self](const std::string& presentID, const std::string& uid, const std::string& itemID,
                                       int itemCount, const std::string& en, const std::string& ja,
                                       const DateTime& registDateTime, const std::string& errorMessage) {
        if (!self || !errorMessage.empty()) return;  // nothing waiting, or no way to know: say nothing
        try {
            // The constructor throws for an unknown item ID. By then emplace has already destroyed
            // the previous present, so after a throw presentItemInfo is empty and
            // OnClickButtonGetItem ignores a press.
            self->presentItemInfo.emplace(presentID, uid, itemID, itemCount, en, ja, registDateTime);
        } catch (const std::invalid_argument& error) {
            Log::Warning("present", std::string(error.what()) + " in present " + presentID);
            return;
        }
        // The widgets are filled before PopUp, so the dialog does not open with the previous
        // present's icon and texts.
        self->RefreshPresentItemDialog();
        self->Init();
        dialog_effects::PopUp(*self->canvasPresentItemDialog);
    });
}

// Needs a value in presentItemInfo, because dereferencing an empty optional is undefined
// behaviour; the caller has just stored one.
void PresentItemDialogManager::RefreshPresentItemDialog() {
    const PresentItemInfo& present = *presentItemInfo;
    imageItemIcon->SetSprite(present.ImagePath());
    textItemCount->text = MarroUtil::MultiplyMarkWithCommma(present.ItemCount);
    textItemName->text = present.ItemName();
    textItemDescription->text = present.ItemDescription();
    // Four, two and two digits with two slashes make ten characters, eleven with the terminating
    // zero. Should a field ever be wider, snprintf cuts the text at the buffer's size.
    char date[16];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", present.RegistDateTime.Year(), present.RegistDateTime.Month(),
                  present.RegistDateTime.Day());
    textRegistDateTime->text = date;
    textMessage->text = present.Message();
}

// Only reports the receipt. The gold or gasoline is credited in RegistPresentItemReceivedResult,
// after the service has answered with success.
void PresentItemDialogManager::OnClickButtonGetItem() {
    DBDataManager* web = DBDataManager::Instance();
    if (!presentItemInfo || !web) return;
    imageConnectEffect->SetActive(true);
    // One receipt per present shown: a second tap while the first is on its way does nothing.
    buttonGetItem->interactable = false;
    Handle<PresentItemDialogManager> self(this);
    web->RegistPresentItemReceived(UserID(), presentItemInfo->PresentID, [self](bool isSuccess) {
        if (self) self->RegistPresentItemReceivedResult(isSuccess);
    });
}

void PresentItemDialogManager::RegistPresentItemReceivedResult(bool isSuccess) {
    // The waiting state ends first, for success and failure alike, so a failed receipt does not
    // leave the connecting picture up or the button dead.
    imageConnectEffect->SetActive(false);
    buttonGetItem->interactable = true;
    GameManager* game = GameManager::Instance();
    Handle<PresentItemDialogManager> self(this);
    // Given to the message box on either outcome, so after a failure too the dialog closes and the
    // service is asked again, with nothing credited.
    auto closeAfterMessage = [self] {
        if (self) self->CloseDialog(true);
    };
    if (!isSuccess) {
        if (game) game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESENT_RECEIVE_FAIL), closeAfterMessage);
        return;
    }
    // Crediting reads presentItemInfo, which CloseDialog(true) empties, so it has to come before
    // the message box that leads there.
    if (PlayerInfo* wallet = game ? game->GetPlayerInfo() : nullptr) {
        // Gasoline shows at once; gold counts up in the header (a refresh without animation
        // after it would cut the count short, so there is none).
        if (presentItemInfo->IsGasoline())
            wallet->AddStamina(presentItemInfo->ItemCount);
        else
            wallet->AddGold(presentItemInfo->ItemCount);
    }
    if (game) game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESENT_RECEIVE_SUCCESS), closeAfterMessage);
}

void PresentItemDialogManager::CloseDialog(bool isCallFromButton) {
    // Enough for the plain hiding below, which needs the canvas handle but no listener or text.
    FindParts();
    if (!isCallFromButton) {
        canvasPresentItemDialog->SetActive(false);
        return;
    }
    Init();
    // Emptied before the effect starts, so a press on the button while the dialog is closing finds
    // no present and returns.
    presentItemInfo.reset();
    Handle<PresentItemDialogManager> self(this);
    // The next request is made from the effect's callback and not right here, so that the next
    // present's pop-up follows this closing instead of running into it.
    dialog_effects::CloseWithButton(*canvasPresentItemDialog, buttonGetItem->GetGameObject(), [self] {
        if (!self) return;
        self->Init();
        self->CheckPresentData();
    });
}
