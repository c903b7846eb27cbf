/*
 * Runs the option dialog and the key-binding dialog that opens over it. Init finds the widgets
 * once by path and connects them to handlers, and LocalizeUI fills in their captions. The handlers
 * write straight into the shared ConfigManager, which may be null, so they test it before use.
 * ShowDialog copies the settings into the switches and CloseDialog saves them. Rebinding a key
 * spans two calls: OnClickButtonKey starts a capture, and KeyPressed finishes it when the key
 * arrives. Reset and both ways of closing cancel a capture still waiting.
 */
#include "screens/Option/OptionDialogManager.h"

#include "game/GameContext.h"
#include "core/BuildConfig.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/Toggle.h"
#include "game/GameManager.h"
#include "presentation/AudioManager.h"
#include "presentation/MarroEffect.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"
#include "screens/Credits/CreditDialogManager.h"

#include <string>

using namespace engine;

namespace {

// Turns a child name into a path from the prefab root: "ButtonClose" becomes
// "CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose".
std::string PanelPath(std::string_view child) {
    return std::string(OptionDialogManager::PATH_PANEL) + "/" + std::string(child);
}

// Sets the first Text found under the button; a button without one is left alone, with no error.
// Language names and key names use this overload directly because they are not TextManager
// entries.
void Label(Button& button, const std::string& caption) {
    if (Text* text = button.GetGameObject().GetComponentInChildren<Text>(true)) text->text = caption;
}

void Label(Button& button, TextManager::KEY key) { Label(button, TextManager::Get(key)); }

// Same as PanelPath, but below the controls panel. Both panels have an "ImageHeader/TextTitle" and
// a "ButtonClose", so the wrong helper would quietly find the other dialog's widget.
std::string ControlsPath(std::string_view child) {
    return std::string(OptionDialogManager::PATH_CONTROLS_PANEL) + "/" + std::string(child);
}

// Indexed by the numeric value of RaceAction, like ACTION_CAPTIONS below, so both must keep the
// enum's order. The names are also suffixes of prefab objects: index 2 leads to "TextActionFire"
// and "ButtonKeyFire".
constexpr std::array<const char*, 4> ACTION_OBJECT_NAMES{"ShiftUp", "ShiftDown", "Fire", "Throttle"};
constexpr std::array<TextManager::KEY, 4> ACTION_CAPTIONS{
    TextManager::KEY::CAPTION_ACTION_SHIFT_UP, TextManager::KEY::CAPTION_ACTION_SHIFT_DOWN,
    TextManager::KEY::CAPTION_ACTION_FIRE, TextManager::KEY::CAPTION_ACTION_THROTTLE};

// The index is not checked, so the action's value must lie in 0 to 3.
std::string ActionCaption(RaceAction action) { return TextManager::Get(ACTION_CAPTIONS[static_cast<std::size_t>(action)]); }

}  // namespace

void OptionDialogManager::Start() {
    if (!isInit) Init();
}

void OptionDialogManager::SetConfig(ConfigManager* value) { config = value; }

// Runs once, from whichever comes first of Start, ShowDialog and CloseDialog; the callers check
// isInit. The configuration may still be null here, so the listeners look it up when they fire,
// not now.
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
    textVibration = text("TextVibration");
    textShiftCue = text("TextShiftCue");
    textGhost = text("TextGhost");
    textReducedMotion = text("TextReducedMotion");
    textColorBlind = text("TextColorBlind");
    textLanguage = text("TextLanguage");
    textControls = text("TextControls");
    toggleVibration = toggle("ToggleVibration");
    toggleShiftCue = toggle("ToggleShiftCue");
    toggleGhost = toggle("ToggleGhost");
    toggleReducedMotion = toggle("ToggleReducedMotion");
    toggleColorBlind = toggle("ToggleColorBlind");
    buttonLanguage = button("ButtonLanguage");
    buttonControls = button("ButtonControls");
    canvasControlsDialog = &dialog_parts::RequireObject(root, PATH_CONTROLS_CANVAS);
    auto controlsText = [&](std::string_view path) { return Handle<Text>(&dialog_parts::Require<Text>(root, ControlsPath(path), "Text")); };
    auto controlsButton = [&](std::string_view path) { return Handle<Button>(&dialog_parts::Require<Button>(root, ControlsPath(path), "Button")); };
    textControlsTitle = controlsText("ImageHeader/TextTitle");
    textControlsNote = controlsText("TextControlsNote");
    // Finds the caption and the key button of each action by name and stores both under the
    // action's index, which the rest of the class uses to reach them.
    for (RaceAction action : KeyBindings::ALL_ACTIONS) {
        const auto i = static_cast<std::size_t>(action);
        textActions[i] = controlsText(std::string("TextAction") + ACTION_OBJECT_NAMES[i]);
        buttonKeys[i] = controlsButton(std::string("ButtonKey") + ACTION_OBJECT_NAMES[i]);
    }
    buttonResetKeys = controlsButton("ButtonReset");
    buttonCloseControls = controlsButton("ButtonClose");
    canvasControlsDialog->SetActive(false);
    // A credit dialog assigned beforehand is kept; the scene is searched only when there is none.
    if (!creditDialogManager) creditDialogManager = GetWorld().FindObjectOfType<CreditDialogManager>(true);

    toggleIsUseMusic->onValueChanged.RemoveAllListeners();
    toggleIsUseMusic->onValueChanged.AddListener([this](bool on) { OnToggleMusic(on); });
    toggleIsUseSE->onValueChanged.RemoveAllListeners();
    toggleIsUseSE->onValueChanged.AddListener([this](bool on) { OnToggleSE(on); });
    // Connects a switch that does nothing but store its value. The listener keeps the member
    // pointer and reads config on each change, so a configuration set after Init is still the one
    // written. Music and sound have their own handlers instead.
    auto setting = [this](Handle<Toggle>& t, bool ConfigManager::*field) {
        t->onValueChanged.RemoveAllListeners();
        t->onValueChanged.AddListener([this, field](bool on) {
            if (config) config->*field = on;
        });
    };
    setting(toggleVibration, &ConfigManager::IsUseVibration);
    setting(toggleShiftCue, &ConfigManager::IsUseShiftCue);
    setting(toggleGhost, &ConfigManager::IsShowGhost);
    setting(toggleReducedMotion, &ConfigManager::IsReducedMotion);
    setting(toggleColorBlind, &ConfigManager::IsColorBlindZones);
    // Clearing first leaves the button with this one listener, so a press runs its action once.
    auto wire = [](Handle<Button>& b, std::function<void()> action) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    };
    wire(buttonInquiry, [this] { OnClickButtonInquiry(); });
    wire(buttonCloudBackup, [this] { OnClickButtonCloudBackup(); });
    wire(buttonCredit, [this] { OnClickButtonCredit(); });
    wire(buttonPrivacyPolicy, [this] { OnClickButtonPrivacyPolicy(); });
    wire(buttonCloseDialog, [this] { CloseDialog(true); });
    wire(buttonLanguage, [this] { OnClickButtonLanguage(); });
    wire(buttonControls, [this] { OnClickButtonControls(); });
    for (RaceAction action : KeyBindings::ALL_ACTIONS)
        wire(buttonKeys[static_cast<std::size_t>(action)], [this, action] { OnClickButtonKey(action); });
    wire(buttonResetKeys, [this] { OnClickButtonResetKeys(); });
    wire(buttonCloseControls, [this] { CloseControls(); });
    LocalizeUI();
}

// Rewrites the captions from the current language, and also the key labels and the language
// button, which depend on the configuration. It clears the controls note too, since that text may
// be in the previous language. The user ID itself is not set here but in ShowDialog.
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
    textVibration->text = TextManager::Get(TextManager::KEY::CAPTION_VIBRATION);
    textShiftCue->text = TextManager::Get(TextManager::KEY::CAPTION_SHIFT_CUE);
    textGhost->text = TextManager::Get(TextManager::KEY::CAPTION_GHOST);
    textReducedMotion->text = TextManager::Get(TextManager::KEY::CAPTION_REDUCED_MOTION);
    textColorBlind->text = TextManager::Get(TextManager::KEY::CAPTION_COLOR_BLIND_ZONES);
    textLanguage->text = TextManager::Get(TextManager::KEY::CAPTION_LANGUAGE);
    textControls->text = TextManager::Get(TextManager::KEY::CAPTION_CONTROLS);
    Label(*buttonLanguage, LanguageLabel(config ? config->Language : ConfigManager::LANGUAGE_SYSTEM));
    Label(*buttonControls, TextManager::KEY::CAPTION_CONTROLS);
    textControlsTitle->text = TextManager::Get(TextManager::KEY::CAPTION_CONTROLS);
    for (RaceAction action : KeyBindings::ALL_ACTIONS)
        textActions[static_cast<std::size_t>(action)]->text = ActionCaption(action);
    Label(*buttonResetKeys, TextManager::KEY::CAPTION_RESET_TO_DEFAULTS);
    Label(*buttonCloseControls, TextManager::KEY::CAPTION_CLOSE);
    textControlsNote->text.clear();
    ShowKeys();
}

// Settings index NAMES directly, so its order must follow TextManager's language numbers: 0 gives
// "日本語" and 6 gives "Русский". A value outside the range, negative or 7 and up, is shown as
// System.
std::string OptionDialogManager::LanguageLabel(int setting) {
    // Each language by its own name, so a player who cannot read the current one finds theirs.
    static constexpr std::array<const char*, TextManager::LANGUAGE_COUNT> NAMES{
        "日本語", "English", "한국어", "繁體中文", "简体中文", "Português", "Русский"};
    if (setting < 0 || setting >= TextManager::LANGUAGE_COUNT) return TextManager::Get(TextManager::KEY::CAPTION_LANGUAGE_SYSTEM);
    return NAMES[static_cast<std::size_t>(setting)];
}

// A language change can arrive before Init has found the widgets; it is skipped then, as Init
// localizes at its end.
void OptionDialogManager::OnLanguageChanged() {
    if (isInit) LocalizeUI();
}

void OptionDialogManager::OnClickButtonLanguage() {
    dialog_effects::SelectAndClick(buttonLanguage->GetGameObject());
    if (!config) return;
    // With seven languages, 5 goes to 6, and 6 would go to 7, which is past the end and so wraps
    // to System. The new value is stored before Apply because LocalizeUI reads it for this
    // button's label.
    config->Language = config->Language + 1 >= TextManager::LANGUAGE_COUNT ? ConfigManager::LANGUAGE_SYSTEM : config->Language + 1;
    language_change::Apply(GetWorld(), config->Language);
}

void OptionDialogManager::OnClickButtonControls() {
    dialog_effects::SelectAndClick(buttonControls->GetGameObject());
    // Removes a message left from an earlier visit, such as the one about swapped keys.
    textControlsNote->text.clear();
    ShowKeys();
    dialog_effects::PopUp(*canvasControlsDialog);
}

// Labels each key button from the configuration, or from a default-constructed KeyBindings when
// there is none. It also serves to replace a "…" left by a capture.
void OptionDialogManager::ShowKeys() {
    for (RaceAction action : KeyBindings::ALL_ACTIONS) {
        Label(*buttonKeys[static_cast<std::size_t>(action)], config ? config->Keys.Shown(action) : KeyBindings().Shown(action));
    }
}

void OptionDialogManager::OnClickButtonKey(RaceAction action) {
    dialog_effects::SelectAndClick(buttonKeys[static_cast<std::size_t>(action)]->GetGameObject());
    // Puts the real key back on a button still showing "…" from an earlier press, so only the
    // newly pressed one appears to wait.
    ShowKeys();
    Label(*buttonKeys[static_cast<std::size_t>(action)], "…");
    textControlsNote->text = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_PRESS_A_KEY);
    // The key arrives later, when this component may be gone, so the callback holds a handle and
    // tests it instead of capturing this.
    Handle<OptionDialogManager> self(this);
    engine::KeyCapture::Begin(GetWorld(), [self, action](engine::Key key) {
        if (self) self->KeyPressed(action, key);
    });
}

void OptionDialogManager::KeyPressed(RaceAction action, engine::Key key) {
    textControlsNote->text.clear();
    // Escape (or any key a race cannot use: Return, Tab) leaves the key as it was.
    if (config && KeyBindings::CanBind(key)) {
        // Bind returns the other action when the key was already taken. If Fire is given the key
        // of ShiftUp, the note names ShiftUp as the one whose key changed.
        if (const std::optional<RaceAction> swapped = config->Keys.Bind(action, key))
            textControlsNote->text = MarroUtil::ReplaceMark(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_KEY_SWAPPED),
                                                            "#STRING#", ActionCaption(*swapped));
    }
    // Runs whether or not a key was bound: after a refusal it writes the old key over the "…", and
    // after a swap it updates both buttons.
    ShowKeys();
}

void OptionDialogManager::OnClickButtonResetKeys() {
    dialog_effects::SelectAndClick(buttonResetKeys->GetGameObject());
    // Cancelled before the reset, so that a key pressed afterwards is not bound on top of the
    // defaults.
    engine::KeyCapture::Cancel(GetWorld());
    if (config) config->Keys.ResetToDefaults();
    textControlsNote->text.clear();
    ShowKeys();
}

// Ends a waiting capture so that a key pressed after closing changes no binding. New bindings are
// only in memory at this point; CloseDialog writes them.
void OptionDialogManager::CloseControls() {
    engine::KeyCapture::Cancel(GetWorld());
    dialog_effects::CloseWithButton(*canvasControlsDialog, buttonCloseControls->GetGameObject());
}

void OptionDialogManager::ShowDialog() {
    if (!isInit) Init();
    if (!config) {
        // The pointer is borrowed from the GameManager, which keeps ownership. While it is null,
        // each opening tries again.
        if (GameManager* game = GameContext::Of(GetWorld()).Game()) config = game->ConfigManager.get();
    }
    if (creditDialogManager) creditDialogManager->CloseDialog(false);
    dialog_effects::PopUp(*canvasOptionDialog);
    // The switches show the saved state at the end of their animation, without playing it.
    toggleIsUseMusic->SetIsOnWithoutNotify(config ? config->IsUseMusic : true);
    toggleIsUseSE->SetIsOnWithoutNotify(config ? config->IsUseSound : true);
    toggleVibration->SetIsOnWithoutNotify(config ? config->IsUseVibration : true);
    toggleShiftCue->SetIsOnWithoutNotify(config && config->IsUseShiftCue);
    toggleGhost->SetIsOnWithoutNotify(config ? config->IsShowGhost : true);
    toggleReducedMotion->SetIsOnWithoutNotify(config && config->IsReducedMotion);
    toggleColorBlind->SetIsOnWithoutNotify(config && config->IsColorBlindZones);
    for (Toggle* t : {toggleIsUseMusic.Get(), toggleIsUseSE.Get(), toggleVibration.Get(), toggleShiftCue.Get(),
                      toggleGhost.Get(), toggleReducedMotion.Get(), toggleColorBlind.Get()})
        t->SkipAnimation();
    // The controls dialog has its own canvas beside the option canvas, so it must be hidden
    // separately, here and in CloseDialog.
    canvasControlsDialog->SetActive(false);
    textUserID->text = config ? config->UserID : std::string();
    // Needed again after Init, which may have run without a configuration and so labelled the
    // language button System and the keys with their defaults.
    LocalizeUI();
}

// May be called before the dialog was ever shown, hence the Init. Both paths reach the save at the
// end, which is skipped while there is no configuration.
void OptionDialogManager::CloseDialog(bool isCallFromButton) {
    if (!isInit) Init();
    engine::KeyCapture::Cancel(GetWorld());
    canvasControlsDialog->SetActive(false);
    if (isCallFromButton)
        dialog_effects::CloseWithButton(*canvasOptionDialog, buttonCloseDialog->GetGameObject());
    else
        canvasOptionDialog->SetActive(false);
    if (config) config->SaveConfig();
}

// The setting is stored even when there is no audio manager; only the immediate start or stop of
// the music is skipped.
void OptionDialogManager::OnToggleMusic(bool isOn) {
    if (config) config->IsUseMusic = isOn;
    AudioManager* audio = GameContext::Of(GetWorld()).Audio();
    if (!audio) return;
    if (isOn)
        audio->PlayBGM(BGMType::Current);
    else
        audio->StopBGM();
}

// Only the flag changes; unlike music, nothing is started or stopped here.
void OptionDialogManager::OnToggleSE(bool isOn) {
    if (config) config->IsUseSound = isOn;
}

void OptionDialogManager::OnClickButtonInquiry() {
    dialog_effects::SelectAndClick(buttonInquiry->GetGameObject());
    // Closing first saves the configuration before the player is sent to the mail program. It
    // hides the dialog at once, without the close effect.
    CloseDialog(false);
    MarroUtil::OpenMailer(config ? config->UserID : std::string());
}

void OptionDialogManager::OnClickButtonCloudBackup() {
    dialog_effects::SelectAndClick(buttonCloudBackup->GetGameObject());
    // Calling an empty std::function would throw, so the test is required. This dialog stays open
    // underneath, and its changes are not saved yet.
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
