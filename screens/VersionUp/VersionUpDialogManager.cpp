/*
 * Looks up the dialog's widgets once, fills in their texts and wires the button, then shows or
 * hides the canvas on request. Start, ShowDialog and CloseDialog each run Init if it has not run
 * yet, so the caller need not wait for this component's own Start. The button leads to the store
 * page and leaves the dialog open.
 */
#include "screens/VersionUp/VersionUpDialogManager.h"

#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"

using namespace engine;

void VersionUpDialogManager::Start() {
    if (!isInit) Init();
}

void VersionUpDialogManager::Init() {
    isInit = true;
    GameObject& root = GetGameObject();
    const std::string panel(PATH_PANEL);
    canvasVersionUpDialog = &dialog_parts::RequireObject(root, PATH_CANVAS);
    textDialogTitle = &dialog_parts::Require<Text>(root, panel + "/ImageHeader/TextTitle", "Text");
    textContent = &dialog_parts::Require<Text>(root, panel + "/TextContent", "Text");
    buttonUpdate = &dialog_parts::Require<Button>(root, panel + "/ButtonUpdate", "Button");
    // Cleared first, so that one press runs OnClickButtonUpdate once through this wiring.
    buttonUpdate->onClick.RemoveAllListeners();
    buttonUpdate->onClick.AddListener([this] { OnClickButtonUpdate(); });
    textDialogTitle->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_VERSION_UP_DIALOG_TITLE);
    textContent->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_VERSION_UP_DIALOG_CONTENT);
    if (Text* label = buttonUpdate->GetGameObject().GetComponentInChildren<Text>(true))
        label->text = TextManager::Get(TextManager::KEY::CAPTION_UPDATE);
}

void VersionUpDialogManager::ShowDialog() {
    if (!isInit) Init();
    dialog_effects::PopUp(*canvasVersionUpDialog);
}

// Init comes first here too, since canvasVersionUpDialog is only set there.
void VersionUpDialogManager::CloseDialog() {
    if (!isInit) Init();
    canvasVersionUpDialog->SetActive(false);
}

// No sound and no bounce: the dialog stays as it is and the button may be pressed again.
void VersionUpDialogManager::OnClickButtonUpdate() { Application::OpenUrl(MarroUtil::GetStoreURL()); }
