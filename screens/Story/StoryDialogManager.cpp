/*
 * Plays a story as a series of full pages that fade in one over another, ending on a finish page
 * and then running the caller's action. ShowDialog resets the pages and starts PageSequence; its
 * end or the skip button leads to StartFinishSequence, which runs FinishSequence, and that calls
 * CloseDialog. The pages and the finish run as two named tasks so that either can be stopped by
 * name, and isFinishing makes sure that only one of the two routes starts the finish. The parts
 * are linked once, on Start or on first use, whichever comes first.
 */
#include "screens/Story/StoryDialogManager.h"

#include "game/GameContext.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "core/TextManager.h"
#include "core/DialogParts.h"

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Names under which the tasks are started, so that StopTask can find them again.
constexpr const char* TASK_PAGES = "StoryPages";
constexpr const char* TASK_FINISH = "StoryFinish";

// In page order: entry k is the text of page k.
constexpr TextManager::KEY OPENING_PAGE_TEXTS[] = {
    TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_1, TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_2,
    TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_3, TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_4,
    TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_5,
};

AudioManager* Audio(engine::World& world) { return GameContext::Of(world).Audio(); }

}  // namespace

void StoryDialogManager::Start() {
    if (!isInit) Init();
}

// The type comes from the template and decides in LocalizeUI which texts the pages get, so it must
// be read before Init.
void StoryDialogManager::ReadFields(FieldReader& fields) {
    Component::ReadFields(fields);
    fields.ReadEnum("storyType", storyType, {{"OPENING", StoryType::OPENING}, {"ENDING", StoryType::ENDING}});
}

void StoryDialogManager::LinkParts() {
    GameObject& root = GetGameObject();
    canvasStory = &dialog_parts::RequireObject(root, PATH_CANVAS);
    buttonSkip = &dialog_parts::Require<Button>(root, PATH_BUTTON_SKIP, "Button");
    // Emptied first, so linking again does not list the pages twice.
    imagePageArray.clear();
    textPageArray.clear();
    // Every child of the contents is a page in order, the finish page last by name.
    for (Transform* child : dialog_parts::RequireObject(root, PATH_CONTENTS).GetTransform().Children()) {
        GameObject& page = child->GetGameObject();
        CanvasGroup* group = page.GetComponent<CanvasGroup>();
        if (!group) throw std::runtime_error(root.Name() + ": story page \"" + page.Name() + "\" has no CanvasGroup");
        // The finish page stays out of both arrays, so it needs no text, is not played by
        // PageSequence, and the indexes of pages and texts stay the same.
        if (page.Name() == NAME_PAGE_FINISH) {
            imagePageFinish = group;
            continue;
        }
        imagePageArray.emplace_back(group);
        Text* text = page.GetComponentInChildren<Text>(true);
        if (!text) throw std::runtime_error(root.Name() + ": story page \"" + page.Name() + "\" has no text");
        textPageArray.emplace_back(text);
    }
    if (!imagePageFinish) throw std::runtime_error(root.Name() + ": no finish page \"" + std::string(NAME_PAGE_FINISH) + "\"");
}

// Clears the close action, so it must run before one is stored. isInit is set last: if a part is
// missing and LinkParts throws, the next call tries again.
void StoryDialogManager::Init() {
    LinkParts();
    closeDialogAction = nullptr;
    LocalizeUI();
    // Removed before adding, so a repeated Init cannot leave the button with two listeners.
    buttonSkip->onClick.RemoveAllListeners();
    buttonSkip->onClick.AddListener([this] { OnClickButtonSkip(); });
    isInit = true;
}

void StoryDialogManager::LocalizeUI() {
    if (Text* label = buttonSkip ? buttonSkip->GetGameObject().GetComponentInChildren<Text>(true) : nullptr)
        label->text = TextManager::Get(TextManager::KEY::CAPTION_SKIP);
    switch (storyType) {
    case StoryType::OPENING:
        // Pages beyond the five texts are blanked: a sixth page, k = 5, gets an empty string
        // rather than the template's placeholder.
        for (std::size_t k = 0; k < textPageArray.size(); ++k)
            if (Text* text = textPageArray[k].Get())
                text->text = k < std::size(OPENING_PAGE_TEXTS) ? TextManager::Get(OPENING_PAGE_TEXTS[k]) : std::string();
        break;
    case StoryType::ENDING: break;  // no texts of its own yet: the pages keep what the template holds
    default: throw std::invalid_argument("Invalid StoryType");
    }
}

// Can be called again while a story is running: it stops both tasks and puts every page back
// before starting over. With isClose false the canvas stays visible after the end.
void StoryDialogManager::ShowDialog(BGMType bgmType, bool isClose, Action closeAction) {
    isCloseDialog = isClose;
    if (!isInit) Init();
    StopTask(TASK_PAGES);
    StopTask(TASK_FINISH);
    isFinishing = false;
    for (auto& page : imagePageArray) {
        if (!page) continue;
        // A fade still running from an earlier showing would go on writing alpha over the reset
        // below.
        GetWorld().Tweens().Kill(page->GetGameObject());
        page->alpha = 0.0f;
        // PutAwayPagesUnder switched covered pages off in an earlier showing; without this they
        // would stay missing.
        page->GetGameObject().SetActive(true);
    }
    GetWorld().Tweens().Kill(imagePageFinish->GetGameObject());
    imagePageFinish->alpha = 0.0f;
    imagePageFinish->GetGameObject().SetActive(true);
    buttonSkip->interactable = true;
    buttonSkip->GetGameObject().SetActive(true);
    // Stored only after Init, which clears it.
    closeDialogAction = std::move(closeAction);
    // Init localizes only once, so this picks up a language changed since then.
    LocalizeUI();
    canvasStory->SetActive(true);
    StartTask(PageSequence(bgmType), TASK_PAGES);
}

void StoryDialogManager::CloseDialog() {
    if (!isInit) Init();
    if (isCloseDialog) canvasStory->SetActive(false);
    // Handed over before it runs: the action (which changes the scene) runs once.
    Action action = std::move(closeDialogAction);
    // Moving from the member does not promise to leave it empty, so it is cleared explicitly, and
    // before the call, so that an action which opens the story again keeps the new action it
    // stores.
    closeDialogAction = nullptr;
    if (action) action();
}

void StoryDialogManager::OnClickButtonSkip() { StartFinishSequence(); }

void StoryDialogManager::StartFinishSequence() {
    // Reached from the skip button and from the end of PageSequence; whichever comes second does
    // nothing. Only ShowDialog clears the flag.
    if (isFinishing) return;
    isFinishing = true;
    // Nothing is left to skip: the button goes, and a second press cannot finish again.
    buttonSkip->interactable = false;
    buttonSkip->GetGameObject().SetActive(false);
    // When PageSequence makes the call, this stops the very task it runs in, so the call must
    // remain the last statement there.
    StopTask(TASK_PAGES);
    StartTask(FinishSequence(), TASK_FINISH);
}

void StoryDialogManager::FadeIn(CanvasGroup& page) {
    // The tween outlives this call, so it holds a handle and checks it on each step instead of
    // keeping a reference to a page that may be destroyed.
    Handle<CanvasGroup> target(&page);
    page.alpha = 0.0f;
    GetWorld().Tweens().Float(0.0f, 1.0f, PAGE_FADE_TIME_SEC, [target](float a) {
        if (target) target->alpha = a;
    })->SetLink(page.GetGameObject());
}

// Switches off the pages hidden behind page shown and releases their pictures, so a long story
// does not keep them all in memory. With shown = 2, pages 0 and 1 go. It does nothing unless the
// top page covers them completely: fully faded in, active, and with an opaque texture.
void StoryDialogManager::PutAwayPagesUnder(std::size_t shown) {
    CanvasGroup* top = shown < imagePageArray.size() ? imagePageArray[shown].Get() : nullptr;
    if (!top || top->alpha < 1.0f || !top->GetGameObject().ActiveInHierarchy()) return;
    const Image* picture = top->GetComponent<Image>();
    if (!picture || !picture->LookTexture() || !picture->LookTexture()->Opaque()) return;  // not drawn yet, or see-through
    // Starts from 0 every time, so pages left alone because an earlier top page was not ready are
    // caught up on later. Pages already off are skipped.
    for (std::size_t k = 0; k < shown; ++k) {
        CanvasGroup* page = imagePageArray[k].Get();
        if (!page || !page->GetGameObject().ActiveSelf()) continue;
        page->GetGameObject().SetActive(false);
        if (Image* image = page->GetComponent<Image>()) image->ReleasePixels();
    }
}

Task StoryDialogManager::PageSequence(BGMType bgmType) {
    if (AudioManager* audio = Audio(GetWorld())) audio->PlayBGM(bgmType);
    for (std::size_t k = 0; k < imagePageArray.size(); ++k) {
        if (imagePageArray[k]) FadeIn(*imagePageArray[k]);
        // The wait counts from the start of the fade, so each page stands fully visible for the
        // page wait alone. It also runs for a page that is gone, which keeps the timing of the
        // rest.
        co_await WaitSeconds(SOTRY_PAGE_WAIT_SEC + PAGE_FADE_TIME_SEC);
        // Comes after the wait, when the fade has had time to finish; any earlier, alpha would
        // still be below 1 and nothing would be put away.
        PutAwayPagesUnder(k);
    }
    // The finish runs as a task of its own, so a skip pressed now finds it already begun.
    StartFinishSequence();
}

Task StoryDialogManager::FinishSequence() {
    // The music fades over the same time as the finish page, so both end together.
    if (AudioManager* audio = Audio(GetWorld())) audio->FadeBGM(AudioManager::FadeType::FadeOut, PAGE_FADE_TIME_SEC, BGMType::None);
    if (imagePageFinish) FadeIn(*imagePageFinish);
    co_await WaitSeconds(FINISH_PAGE_WAIT_SEC + PAGE_FADE_TIME_SEC);
    // Reached both after the last page and after a skip, so the close action runs either way.
    CloseDialog();
}
