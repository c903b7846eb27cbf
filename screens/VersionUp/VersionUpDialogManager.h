#pragma once
// The dialog that covers the top scene when the running game is older than the oldest version
// the web service still accepts: its one button opens the game's store page, and it has no way
// to close, so the scene stays covered until the game is started again (updated).
//
// Lives on the root of "Prefabs/Screens/VersionUpDialog" in the top scene, which asks for the
// version information at its start and calls ShowDialog when IsOutdated says so.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class VersionUpDialogManager : public engine::Component {
public:
    static constexpr std::string_view PATH_CANVAS = "CanvasVersionUpDialog";
    static constexpr std::string_view PATH_PANEL = "CanvasVersionUpDialog/ImageBG/ImageDialog";

    engine::Handle<engine::GameObject> canvasVersionUpDialog;
    engine::Handle<engine::Text> textDialogTitle, textContent;
    engine::Handle<engine::Button> buttonUpdate;

    // The decision: only the minimum counts; a failed check answers 0 and never covers the scene.
    static bool IsOutdated(int applicationVersion, int minVersion) { return applicationVersion < minVersion; }

    void Start() override;
    void ShowDialog();
    // Hidden at once (the top scene's start closes every dialog this way).
    void CloseDialog();
    void OnClickButtonUpdate();

private:
    void Init();
    bool isInit = false;
};
