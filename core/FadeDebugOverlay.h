#pragma once
// The scene fader's development overlay: a box in the top-left corner titled
// "Fade Manager(Debug Mode)" with the current scene's name and one "Load Level" button per
// scene the world's registry knows (in registration order); a button changes to its scene
// through the fader's own LoadScene with the game's one-second fade. When the registry is
// empty or the current scene is not in it, the box says "Scene not found." instead.
//
// Built in code rather than from a template, because its rows are the registry's scene
// names, known only at run time. It sits on its own canvas (sorted above every screen, still
// under the fade rectangle) as a child of the fader's object, so it survives scene loads
// with the fader. The fader creates it while its DebugMode is on and destroys it when
// DebugMode goes off; nothing of the game's screens depends on it.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class FadeManager;

class FadeDebugOverlay : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 30000;  // above every screen and dialog canvas
    static constexpr const char* OBJECT_NAME = "FadeDebugOverlay";
    static constexpr const char* TITLE = "Fade Manager(Debug Mode)";
    static constexpr const char* SCENE_NOT_FOUND = "Scene not found.";

    // Creates the overlay's canvas object under the fader's object and builds its widgets.
    static FadeDebugOverlay& Create(FadeManager& fader);

    // Follows the current scene: its name, or "Scene not found.".
    void Update() override;

private:
    void Build(FadeManager& fader);
    void Refresh();

    engine::Handle<FadeManager> fader;
    engine::Handle<engine::GameObject> box;
    engine::Handle<engine::Text> sceneName;
    engine::Handle<engine::GameObject> notFound;
    std::vector<engine::Handle<engine::GameObject>> buttons;
    std::vector<std::string> sceneNames;  // the buttons' scenes, in button order
    std::string shownScene;
    bool refreshed = false;
};
