#pragma once
// The option dialog of the top scene: the player's ID, the music and sound switches, and the
// ways to the inquiry mail, the cloud backup, the credits and the privacy policy page. The
// switches act at once on the music and the effects; the configuration is written only when
// the dialog closes (by its close button, or before the inquiry mail opens), so a change
// made while the game is killed with the dialog open is lost.
//
// Lives on the root of "Prefabs/Screens/OptionDialog", beside the credit dialog it opens
// (found in the scene when it wakes up). The cloud backup dialog is another screen's: the
// button opens it through OpenCloudBackup once that screen has set it, and does nothing
// before. The configuration is the one the game's root owns, taken from GameManager when the
// dialog first opens unless SetConfig gave one.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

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

class OptionDialogManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view PATH_CANVAS = "CanvasOptionDialog";
    static constexpr std::string_view PATH_PANEL = "CanvasOptionDialog/ImageBG/ImageDialog";

    engine::Handle<engine::GameObject> canvasOptionDialog;
    engine::Handle<CreditDialogManager> creditDialogManager;
    // Opens the cloud backup dialog over this one; empty until that dialog exists.
    Action OpenCloudBackup;
    engine::Handle<engine::Text> textDialogTitle, textMusic, textSE, textUserIDTitle, textUserID;
    engine::Handle<engine::Toggle> toggleIsUseMusic, toggleIsUseSE;
    engine::Handle<engine::Button> buttonInquiry, buttonCloudBackup, buttonCredit, buttonPrivacyPolicy,
        buttonCloseDialog;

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

    bool IsInit() const { return isInit; }

private:
    void Init();
    void LocalizeUI();

    ConfigManager* config = nullptr;
    bool isInit = false;
};
