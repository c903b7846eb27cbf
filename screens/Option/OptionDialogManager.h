#pragma once
// The option dialog of the top scene: the player's ID, the music and sound switches, the
// vibration, shift cue, reduced motion and colour-blind zone switches, the language (System or
// one of the seven, each press the next, taking effect at once on every screen), the race's
// keys (its own small dialog over this one), and the ways to the inquiry mail, the cloud
// backup, the credits and the privacy policy page. Every setting acts at once; the
// configuration is written only when the dialog closes (by its close button, or before the
// inquiry mail opens), so a change made while the game is killed with the dialog open is lost.
//
// The controls dialog lists the race's actions with their keys: pressing an action's key
// button waits for the next key (Escape cancels), binds it, and a key another action had
// swaps the two, which the dialog says; "Reset to defaults" puts every key back.
//
// Lives on the root of "Prefabs/Screens/OptionDialog", beside the credit dialog it opens
// (found in the scene when it wakes up). The cloud backup dialog is another screen's: the
// button opens it through OpenCloudBackup once that screen has set it, and does nothing
// before. The configuration is the one the game's root owns, taken from GameManager when the
// dialog first opens unless SetConfig gave one.

#include "core/KeyBindings.h"
#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>

#include <functional>
#include <string_view>

class ConfigManager;
class CreditDialogManager;

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

class OptionDialogManager : public engine::Component, public LanguageListener {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view PATH_CANVAS = "CanvasOptionDialog";
    static constexpr std::string_view PATH_PANEL = "CanvasOptionDialog/ImageBG/ImageDialog";
    static constexpr std::string_view PATH_CONTROLS_CANVAS = "CanvasControlsDialog";
    static constexpr std::string_view PATH_CONTROLS_PANEL = "CanvasControlsDialog/ImageBG/ImageDialog";

    engine::Handle<engine::GameObject> canvasOptionDialog;
    engine::Handle<CreditDialogManager> creditDialogManager;
    // Opens the cloud backup dialog over this one; empty until that dialog exists.
    Action OpenCloudBackup;
    engine::Handle<engine::Text> textDialogTitle, textMusic, textSE, textUserIDTitle, textUserID;
    engine::Handle<engine::Toggle> toggleIsUseMusic, toggleIsUseSE;
    engine::Handle<engine::Button> buttonInquiry, buttonCloudBackup, buttonCredit, buttonPrivacyPolicy,
        buttonCloseDialog;
    engine::Handle<engine::Text> textVibration, textShiftCue, textGhost, textReducedMotion, textColorBlind, textLanguage,
        textControls;
    engine::Handle<engine::Toggle> toggleVibration, toggleShiftCue, toggleGhost, toggleReducedMotion, toggleColorBlind;
    engine::Handle<engine::Button> buttonLanguage, buttonControls;
    // The controls dialog.
    engine::Handle<engine::GameObject> canvasControlsDialog;
    engine::Handle<engine::Text> textControlsTitle, textControlsNote;
    std::array<engine::Handle<engine::Text>, 4> textActions;     // index = RaceAction
    std::array<engine::Handle<engine::Button>, 4> buttonKeys;    // index = RaceAction
    engine::Handle<engine::Button> buttonResetKeys, buttonCloseControls;

    void Start() override;

    // The configuration the switches change and the close saves (the game's root's).
    void SetConfig(ConfigManager* config);
    void ShowDialog();
    // false: hidden at once; true: the close button's sound and bounce, then the close
    // effect. Both save the configuration.
    void CloseDialog(bool isCallFromButton);

    void OnToggleMusic(bool isOn);
    void OnToggleSE(bool isOn);
    void OnClickButtonInquiry();
    void OnClickButtonCloudBackup();
    void OnClickButtonCredit();
    void OnClickButtonPrivacyPolicy();
    // The next language setting: System, then the seven in order, then System again.
    void OnClickButtonLanguage();
    void OnClickButtonControls();
    // Waits for the key of this action (Escape cancels).
    void OnClickButtonKey(RaceAction action);
    void OnClickButtonResetKeys();
    void CloseControls();
    void OnLanguageChanged() override;
    // The label the language button shows for a setting: "System" in the display language,
    // a language by its own name.
    static std::string LanguageLabel(int setting);

    bool IsInit() const { return isInit; }

private:
    void Init();
    void LocalizeUI();
    void ShowKeys();
    void KeyPressed(RaceAction action, engine::Key key);

    ConfigManager* config = nullptr;
    bool isInit = false;
};
