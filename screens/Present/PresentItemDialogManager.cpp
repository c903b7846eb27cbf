#include "screens/Present/PresentItemDialogManager.h"

#include "game/GameContext.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "online/DBDataManager.h"
#include "online/PresentReceipts.h"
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

std::string PresentItemDialogManager::UserID() const {
    GameManager* game = GameContext::Of(GetWorld()).Game();
    return game && game->ConfigManager ? game->ConfigManager->UserID : std::string();
}

void PresentItemDialogManager::CheckPresentAndShowPresentItemDialog() {
    Init();
    CheckPresentData();
}

void PresentItemDialogManager::CheckPresentData() {
    const std::string userID = UserID();
    DBDataManager* web = GameContext::Of(GetWorld()).Web();
    if (userID.empty() || !web) return;
    Handle<PresentItemDialogManager> self(this);
    // Receipts still pending go first: the service then no longer answers with their presents.
    PresentReceipts::ReportPending(*web, userID, [self, userID](bool) {
        DBDataManager* web = self ? GameContext::Of(self->GetWorld()).Web() : nullptr;
        if (self && web) self->FetchNextPresent(*web, userID);
    });
}

void PresentItemDialogManager::FetchNextPresent(DBDataManager& web, const std::string& userID) {
    Handle<PresentItemDialogManager> self(this);
    web.GetPresentData(userID, [self](const std::string& presentID, const std::string& uid, const std::string& itemID,
                                      int itemCount, const std::string& en, const std::string& ja,
                                      const DateTime& registDateTime, const std::string& errorMessage) {
        if (!self || !errorMessage.empty()) return;  // nothing waiting, or no way to know: say nothing
        // Already in the wallet, its receipt not yet through, or refused on this device since
        // the menu opened: it comes back later, never twice into the wallet.
        if (PresentReceipts::IsPending(uid, presentID) || self->putOff.count(presentID)) return;
        try {
            self->presentItemInfo.emplace(presentID, uid, itemID, itemCount, en, ja, registDateTime);
        } catch (const std::invalid_argument& error) {
            Log::Warning("present", std::string(error.what()) + " in present " + presentID);
            return;
        }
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

// The present goes into the wallet with its receipt recorded as pending, in one commit; the
// receipt is then reported in the background and again at every later chance until the service
// confirms it. So the dialog never waits on the service and always closes.
void PresentItemDialogManager::OnClickButtonGetItem() {
    GameManager* game = GameContext::Of(GetWorld()).Game();
    if (!presentItemInfo || !game) return;
    // One receipt per present shown: a second tap does nothing.
    if (!buttonGetItem->interactable) return;
    buttonGetItem->interactable = false;
    Handle<PresentItemDialogManager> self(this);
    auto closeAfterMessage = [self] {
        if (self) self->CloseDialog(true);
    };
    PlayerInfo* wallet = game->GetPlayerInfo();
    const std::string userID = UserID();
    // Gasoline shows at once; gold counts up in the header.
    const bool credited = wallet && PresentReceipts::Credit(*wallet, userID, presentItemInfo->PresentID,
                                                            presentItemInfo->IsGasoline(), presentItemInfo->ItemCount);
    if (!credited) {
        // Nothing changed; the service still holds the present, which comes back at a later start.
        putOff.insert(presentItemInfo->PresentID);
        game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESENT_RECEIVE_FAIL), closeAfterMessage);
        return;
    }
    if (DBDataManager* web = GameContext::Of(GetWorld()).Web()) PresentReceipts::ReportPending(*web, userID, {});
    game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESENT_RECEIVE_SUCCESS), closeAfterMessage);
}

void PresentItemDialogManager::CloseDialog(bool isCallFromButton) {
    FindParts();
    if (!isCallFromButton) {
        canvasPresentItemDialog->SetActive(false);
        return;
    }
    Init();
    presentItemInfo.reset();
    buttonGetItem->interactable = true;
    Handle<PresentItemDialogManager> self(this);
    dialog_effects::CloseWithButton(*canvasPresentItemDialog, buttonGetItem->GetGameObject(), [self] {
        if (!self) return;
        self->Init();
        self->CheckPresentData();
    });
}
