/*
 * Drives the option dialog from one lazy Init, which finds the widgets under the root, binds their
 * listeners and fills in the texts. Start, ShowDialog and CloseDialog each run it if it has not
 * run yet, so whichever comes first makes the handles usable. Presses and switch changes then
 * arrive through those listeners: the switches write into the shared ConfigManager, and
 * CloseDialog saves it. The dialog only borrows that object, and its methods also work while
 * config is null.
 */
#include "screens/Option/OptionDialogManager.h"

#include "core/BuildConfig.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameManager.h"
#include "presentation/AudioManager.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"
#include "screens/Credits/CreditDialogManager.h"

#include <string>

using namespace engine;

namespace {

// Both views are copied into strings before joining; "TextSE" becomes
// "CanvasOptionDialog/ImageBG/ImageDialog/TextSE".
std::string PanelPath(std::string_view child) {
    return std::string(OptionDialogManager::PATH_PANEL) + "/" + std::string(child);
}

// A button without a Text among its children is left as it is.
void Label(Button& button, TextManager::KEY key) {
    if (Text* text = button.GetGameObject().GetComponentInChildren<Text>(true)) text->text = TextManager::Get(key);
}

}  // namespace

void OptionDialogManager::Start() {
    if (!isInit) Init();
}

void OptionDialogManager::SetConfig(ConfigManager* value) { config = value; }

// The order matters: the wiring and LocalizeUI dereference handles filled in at the top, so a new
// widget has to be looked up before either of them uses it.
void OptionDialogManager::Init() {
    isInit = true;
    GameObject& root = GetGameObject();
    canvasOptionDialog = &dialog_parts::RequireObject(root, PATH_CANVAS);
    auto text = [&](std::string_view path) { return Handle<Text>(&dialog_parts::Require<Text>(root, PanelPath(path), "Text")); };
    auto button = [&](std::string_view path) { return Handle<Button>(&dialog_parts::Require<Button>(root, PanelPath(path), "Button")); };
    auto toggle = [&](std::string_view path) { return Handle<Toggle>(&dialog_parts::Require<Toggle>(root, PanelPath(path), "Toggle")); };
    textDialogTitle = text("ImageHeader/TextTitle");
    textUserIDTitle = text("TextUserIDTitle");
    textUserID = text("TextUserID");
    textMusic = text("TextMusic");
    textSE = text("TextSE");
    toggleIsUseMusic = toggle("ToggleMusic");
    toggleIsUseSE = toggle("ToggleSE");
    buttonInquiry = button("ButtonInquiry");
    buttonCloudBackup = button("ButtonCloudBackup");
    buttonCredit = button("ButtonCredit");
    buttonPrivacyPolicy = button("ButtonPrivacyPolicy");
    buttonCloseDialog = button("ButtonClose");
    // A reference set beforehand is kept. The search may find nothing, so ShowDialog and
    // OnClickButtonCredit test the handle first.
    if (!creditDialogManager) creditDialogManager = GetWorld().FindObjectOfType<CreditDialogManager>(true);

    toggleIsUseMusic->onValueChanged.RemoveAllListeners();
    toggleIsUseMusic->onValueChanged.AddListener([this](bool on) { OnToggleMusic(on); });
    toggleIsUseSE->onValueChanged.RemoveAllListeners();
    toggleIsUseSE->onValueChanged.AddListener([this](bool on) { OnToggleSE(on); });
    // Clearing first leaves the given action as the button's sole listener, so one press runs it
    // once.
    auto wire = [](Handle<Button>& b, std::function<void()> action) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    };
    wire(buttonInquiry, [this] { OnClickButtonInquiry(); });
    wire(buttonCloudBackup, [this] { OnClickButtonCloudBackup(); });
    wire(buttonCredit, [this] { OnClickButtonCredit(); });
    wire(buttonPrivacyPolicy, [this] { OnClickButtonPrivacyPolicy(); });
    wire(buttonCloseDialog, [this] { CloseDialog(true); });
    LocalizeUI();
}

void OptionDialogManager::LocalizeUI() {
    textDialogTitle->text = TextManager::Get(TextManager::KEY::CAPTION_OPTION);
    textUserIDTitle->text = TextManager::Get(TextManager::KEY::CAPTION_USER_ID) + ": ";
    textMusic->text = TextManager::Get(TextManager::KEY::CAPTION_BGM);
    textSE->text = TextManager::Get(TextManager::KEY::CAPTION_SE);
    Label(*buttonInquiry, TextManager::KEY::CAPTION_INQUERY);
    Label(*buttonCloudBackup, TextManager::KEY::CAPTION_CLOUD_BACKUP);
    Label(*buttonCredit, TextManager::KEY::CAPTION_CREDIT);
    Label(*buttonPrivacyPolicy, TextManager::KEY::CAPTION_PRIVACY_POLICY);
    Label(*buttonCloseDialog, TextManager::KEY::CAPTION_CLOSE);
}

void OptionDialogManager::ShowDialog() {
    if (!isInit) Init();
    // A configuration given through SetConfig wins; otherwise the GameManager's is borrowed and
    // kept for later openings. If there is neither, config stays null and the next opening looks
    // again.
    if (!config) {
        if (GameManager* game = GameManager::Instance()) config = game->ConfigManager.get();
    }
    if (creditDialogManager) creditDialogManager->CloseDialog(false);
    dialog_effects::PopUp(*canvasOptionDialog);
    // The switches show the saved state at the end of their animation, without playing it.
    toggleIsUseMusic->SetIsOnWithoutNotify(config ? config->IsUseMusic : true);
    // Both switches are set without notifying, since a notified change would run OnToggleMusic and
    // start or stop the music merely because the dialog opened. Without a configuration both show
    // as on.
    toggleIsUseSE->SetIsOnWithoutNotify(config ? config->IsUseSound : true);
    toggleIsUseMusic->SkipAnimation();
    toggleIsUseSE->SkipAnimation();
    // Read again at each opening rather than once in Init; blank without a configuration.
    textUserID->text = config ? config->UserID : std::string();
}

void OptionDialogManager::CloseDialog(bool isCallFromButton) {
    // A close may come before Start or any showing, when the canvas and button handles are still
    // empty.
    if (!isInit) Init();
    if (isCallFromButton)
        dialog_effects::CloseWithButton(*canvasOptionDialog, buttonCloseDialog->GetGameObject());
    else
        canvasOptionDialog->SetActive(false);
    // Reached on both paths, whether or not a switch was touched.
    if (config) config->SaveConfig();
}

// The choice is stored before the audio is looked up, so it is kept even without an AudioManager,
// and config already holds the new value when PlayBGM runs.
void OptionDialogManager::OnToggleMusic(bool isOn) {
    if (config) config->IsUseMusic = isOn;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (isOn)
        audio->PlayBGM(BGMType::Current);
    else
        audio->StopBGM();
}

void OptionDialogManager::OnToggleSE(bool isOn) {
    if (config) config->IsUseSound = isOn;
}

void OptionDialogManager::OnClickButtonInquiry() {
    dialog_effects::SelectAndClick(buttonInquiry->GetGameObject());
    // Hides the dialog without the close effect and saves the configuration before the mailer is
    // called.
    CloseDialog(false);
    MarroUtil::OpenMailer(config ? config->UserID : std::string());
}

void OptionDialogManager::OnClickButtonCloudBackup() {
    dialog_effects::SelectAndClick(buttonCloudBackup->GetGameObject());
    // Calling an empty std::function throws std::bad_function_call, hence the test. The option
    // dialog stays open underneath.
    if (OpenCloudBackup) OpenCloudBackup();
}

void OptionDialogManager::OnClickButtonCredit() {
    dialog_effects::SelectAndClick(buttonCredit->GetGameObject());
    if (creditDialogManager) creditDialogManager->ShowDialog();
}

void OptionDialogManager::OnClickButtonPrivacyPolicy() {
    dialog_effects::SelectAndClick(buttonPrivacyPolicy->GetGameObject());
    Application::OpenUrl(GetBuildConfig().privacyPolicyUrl);
}
