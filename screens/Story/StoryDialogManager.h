#pragma once
// The story dialog: a short picture story with music. Its pages fade in one after another,
// each with its text, earlier pages staying under later ones; then a finish page fades in
// and the dialog closes and runs its close action. The player may skip to the finish page
// at any time. The top scene plays the opening story on the very first start and starts
// the tutorial race from its close action.
//
// Lives on the root of the story template ("Prefabs/Screens/StoryDialog"), which stays
// active while its canvas "CanvasStory" is shown and hidden, so the page tasks belong to
// this object and end with the scene. The finish sequence and the close action run once
// per showing: a skip stops the page sequence, the skip button goes away, and the
// close action is handed over before it runs.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "presentation/AudioManager.h"
#include "screens/Story/StoryType.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class StoryDialogManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float SOTRY_PAGE_WAIT_SEC = 9.0f;   // s a page stays after its fade-in
    static constexpr float PAGE_FADE_TIME_SEC = 1.0f;    // s, fade-in of a page or the finish page
    static constexpr float FINISH_PAGE_WAIT_SEC = 1.0f;  // s the finish page stays after its fade-in

    // The template's fixed paths, from the dialog's root.
    static constexpr std::string_view PATH_CANVAS = "CanvasStory";
    static constexpr std::string_view PATH_CONTENTS = "CanvasStory/ImageBG/Contents";
    static constexpr std::string_view PATH_BUTTON_SKIP = "CanvasStory/ImageBG/ButtonSkip";
    static constexpr std::string_view NAME_PAGE_FINISH = "ImagePageFinish";

    engine::Handle<engine::GameObject> canvasStory;
    StoryType storyType = StoryType::OPENING;
    std::vector<engine::Handle<engine::CanvasGroup>> imagePageArray;  // in page order
    engine::Handle<engine::CanvasGroup> imagePageFinish;
    std::vector<engine::Handle<engine::Text>> textPageArray;  // one per page
    engine::Handle<engine::Button> buttonSkip;
    bool isInit = false;
    bool isCloseDialog = true;
    Action closeDialogAction;

    void Start() override;
    // storyType ("OPENING" or "ENDING").
    void ReadFields(engine::FieldReader& fields) override;

    // Plays the story with the music bgmType; isClose says whether the canvas is hidden at
    // the end, closeAction runs after the end.
    void ShowDialog(BGMType bgmType, bool isClose, Action closeAction);
    // Hides the canvas when isCloseDialog, then runs the close action (once).
    void CloseDialog();
    // Starts the finish sequence (once per showing).
    void OnClickButtonSkip();

    void Init();
    void LocalizeUI();
    // True from the start of the finish sequence until the story is shown again.
    bool IsFinishing() const { return isFinishing; }

private:
    void LinkParts();
    void StartFinishSequence();
    engine::Task PageSequence(BGMType bgmType);
    engine::Task FinishSequence();
    void FadeIn(engine::CanvasGroup& page);
    // Once a page is fully shown and its picture opaque, the pages under it are put away with
    // their pictures' pixels: a story keeps at most two pages in memory.
    void PutAwayPagesUnder(std::size_t shown);

    bool isFinishing = false;
};
