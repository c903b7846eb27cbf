/*
 * Builds the game's modal boxes from templates, shows them, and runs the caller's action when one
 * closes. Each show call instantiates a box, fills its texts, wires its buttons through handles
 * and pops it up. Message boxes, small and big, share a stack held in two parallel lists; the
 * yes/no box and the input box each have one slot with its own actions and closing flag. A press
 * passes through the same chain everywhere: mark the box as closing, play the click effect, play
 * the close effect, run the action, drop the bookkeeping, destroy the box. UseWorld has to come
 * before the first show call.
 */
#include "game/MessageBoxes.h"

#include "core/DialogParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/MarroEffect.h"
#include "core/TextManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

using engine::GameObject;
using engine::Handle;

namespace {

void SetText(GameObject& box, const char* path, const std::string& text) {
    dialog_parts::Require<engine::Text>(box, path, "Text").text = text;
}

// The label is the child "Text" of the button, so PATH_BUTTON_CLOSE leads to
// "ImageBG/ImageDialog/ButtonClose/Text". The caption is looked up once, while the box is built.
void SetCaption(GameObject& box, const char* buttonPath, TextManager::KEY caption) {
    dialog_parts::Require<engine::Text>(box, std::string(buttonPath) + "/Text", "Text").text = TextManager::Get(caption);
}

// Stays silent when there is no world or no AudioManager in it, so a box opens and closes without
// sound.
void PlaySelect(engine::World* world) {
    if (!world) return;
    if (AudioManager* audio = AudioManager::In(*world)) audio->PlaySound(SoundType::Select);
}

void PopUp(GameObject& box) {
    MarroEffect::ShowDialog(box, dialog_parts::RequireObject(box, MessageBoxes::PATH_DIALOG), &dialog_parts::RequireObject(box, MessageBoxes::PATH_BG), 1.0f,
                            false, {}, MarroEffect::WINDOW_POPUP_SEC);
}

// Only plays the effect and hands over afterClose; destroying the box is left to that callback,
// which first has to run the caller's action while the box still exists.
void Close(GameObject& box, MarroEffect::Action afterClose) {
    MarroEffect::CloseDialog(box, dialog_parts::RequireObject(box, MessageBoxes::PATH_DIALOG), &dialog_parts::RequireObject(box, MessageBoxes::PATH_BG),
                             std::move(afterClose), MarroEffect::WINDOW_POPUP_SEC);
}

// The box (the root canvas) a button sits on.
GameObject& BoxOf(GameObject& button) { return button.GetTransform().Root()->GetGameObject(); }

}  // namespace

// The new box is in no list or slot yet, so until the caller has registered it, the caller must
// destroy it if a later step throws.
GameObject& MessageBoxes::Build(const std::string& templatePath) {
    if (!world) throw std::logic_error("message boxes opened before the boot");
    GameObject* box = world->Instantiate(templatePath);
    if (!box) throw std::runtime_error("message box template \"" + templatePath + "\" is missing");
    // Boxes belong to no scene: a message stays readable across a scene change.
    world->DontDestroyOnLoad(*box);
    return *box;
}

void MessageBoxes::ShowMessageBox(const std::string& msg, Action actClose) {
    GameObject& box = Build(canvasMessageBoxTemplate);
    // A template lacking a child path throws here, after the box was made. The box survives scene
    // changes and nothing tracks it yet, so without the Destroy below it would stay on screen with
    // no way to close it.
    try {
        SetText(box, PATH_TEXT, msg);
        SetCaption(box, PATH_BUTTON_CLOSE, TextManager::KEY::CAPTION_CLOSE);
    } catch (...) {
        world->Destroy(box);
        throw;
    }
    ShowStacked(box, std::move(actClose));
}

void MessageBoxes::ShowMessageBoxBig(const std::string& title, const std::string& msg, Action actClose) {
    GameObject& box = Build(canvasMessageBoxBigTemplate);
    try {
        SetText(box, PATH_TEXT_TITLE, title);
        SetText(box, PATH_TEXT_CONTENTS, msg);
        SetCaption(box, PATH_BUTTON_CLOSE, TextManager::KEY::CAPTION_CLOSE);
    } catch (...) {
        world->Destroy(box);
        throw;
    }
    ShowStacked(box, std::move(actClose));
}

// Shared last step of both message box kinds; expects a box whose texts are already set. Boxes
// that are already destroyed are dropped first so that they don't raise the new box's position.
void MessageBoxes::ShowStacked(GameObject& box, Action actClose) {
    ForgetDestroyedBoxes();
    // Taken before the box is added, so it is the number of boxes below it. With two boxes open it
    // is 2, and the third box is drawn at its template's sorting order plus 2.
    const int index = static_cast<int>(canvasList.size());
    canvasList.emplace_back(&box);
    GameObject& closeButton = dialog_parts::RequireObject(box, PATH_BUTTON_CLOSE);
    Handle<GameObject> closeHandle(&closeButton);
    dialog_parts::Require<engine::Button>(box, PATH_BUTTON_CLOSE, "Button").onClick.AddListener([this, closeHandle] {
        if (closeHandle) OnClickMessageBoxCloseButton(*closeHandle);
    });
    // Drawn over every earlier box: last among the roots and one sorting order higher each.
    box.GetTransform().SetAsLastSibling();
    if (auto* canvas = box.GetComponent<engine::Canvas>()) canvas->sortingOrder += index;
    // Stored even when empty: a close finds its action by the box's position, so both lists must
    // grow and shrink together.
    closeActionList.push_back(std::move(actClose));
    PlaySelect(world);
    PopUp(box);
}

void MessageBoxes::OnClickMessageBoxCloseButton(GameObject& clickedButton) {
    // Clears dead entries first, so that the last entry, used as the fallback below, is a box that
    // still exists.
    ForgetDestroyedBoxes();
    if (canvasList.empty()) return;
    // The box the button sits on; a button outside every box closes the topmost one.
    Handle<GameObject> box = canvasList.back();
    for (const auto& open : canvasList)
        if (open.Get() == &BoxOf(clickedButton)) box = open;
    // A box stays in closingBoxes from its first press until its action has run, which is what
    // makes a second press do nothing.
    if (std::find(closingBoxes.begin(), closingBoxes.end(), box) != closingBoxes.end()) return;
    closingBoxes.push_back(box);

    PlaySelect(world);
    MarroEffect::ClickButton(clickedButton, [this, box] {
        if (!box) return;
        Close(*box, [this, box] {
            const auto at = std::find(canvasList.begin(), canvasList.end(), box);
            if (at == canvasList.end()) return;
            const auto index = at - canvasList.begin();
            // The action runs while the closed box still exists and is still counted, so a box
            // it opens stacks above this one and stays open after this one goes.
            if (Action action = closeActionList[index]) action();
            // Searched again because the action may have changed the list, for example by opening
            // a box or through CloseAllNow, so the earlier position can be stale. If A and B are
            // open and A's action opens C, the list is A, B, C here, and erasing A with its action
            // leaves B and C paired with theirs.
            const auto still = std::find(canvasList.begin(), canvasList.end(), box);
            if (still != canvasList.end()) {
                closeActionList.erase(closeActionList.begin() + (still - canvasList.begin()));
                canvasList.erase(still);
            }
            std::erase(closingBoxes, box);
            if (box) world->Destroy(*box);
        });
    }, 0.0f);
}

void MessageBoxes::ShowMessageBoxYesNo(const std::string& msg, Action actYes, Action actNo) {
    // The replaced box goes without a close effect and neither of its actions runs.
    if (canvasMessageBoxYesNo) world->Destroy(*canvasMessageBoxYesNo);
    GameObject& box = Build(canvasMessageBoxYesNoTemplate);
    try {
        SetText(box, PATH_TEXT_MESSAGE, msg);
        SetCaption(box, PATH_BUTTON_YES, TextManager::KEY::CAPTION_YES);
        SetCaption(box, PATH_BUTTON_NO, TextManager::KEY::CAPTION_NO);
        Handle<GameObject> yes(&dialog_parts::RequireObject(box, PATH_BUTTON_YES)), no(&dialog_parts::RequireObject(box, PATH_BUTTON_NO));
        dialog_parts::Require<engine::Button>(box, PATH_BUTTON_YES, "Button").onClick.AddListener([this, yes] {
            if (yes) OnClickMessageBoxYesButton(*yes);
        });
        dialog_parts::Require<engine::Button>(box, PATH_BUTTON_NO, "Button").onClick.AddListener([this, no] {
            if (no) OnClickMessageBoxNoButton(*no);
        });
    } catch (...) {
        world->Destroy(box);
        throw;
    }
    canvasMessageBoxYesNo = &box;
    actionClickYes = std::move(actYes);
    actionClickNo = std::move(actNo);
    // The replaced box may have been in the middle of closing, as when its own action asks the
    // next question; with the flag still set, the new box's buttons would do nothing.
    isYesNoClosing = false;
    PlaySelect(world);
    PopUp(box);
}

void MessageBoxes::OnClickMessageBoxYesButton(GameObject& clickedButton) { CloseYesNo(clickedButton, true); }

void MessageBoxes::OnClickMessageBoxNoButton(GameObject& clickedButton) { CloseYesNo(clickedButton, false); }

void MessageBoxes::CloseYesNo(GameObject& clickedButton, bool isYes) {
    if (!canvasMessageBoxYesNo || isYesNoClosing) return;
    isYesNoClosing = true;
    Handle<GameObject> box = canvasMessageBoxYesNo;
    PlaySelect(world);
    MarroEffect::ClickButton(clickedButton, [this, box, isYes] {
        if (!box) return;
        Close(*box, [this, box, isYes] {
            // Run from a copy, since the action may call ShowMessageBoxYesNo, which overwrites
            // both members while it is still running.
            Action action = isYes ? actionClickYes : actionClickNo;
            if (action) action();
            // The action may have opened the next question; only this box goes.
            if (canvasMessageBoxYesNo == box) {
                canvasMessageBoxYesNo.Reset();
                actionClickYes = {};
                actionClickNo = {};
                isYesNoClosing = false;
            }
            if (box) world->Destroy(*box);
        });
    }, 0.0f);
}

void MessageBoxes::ShowInputTextBox(const std::string& msg, const std::string& inputFieldText,
                                    OnClickButtonOKEvent actOK, Action actCancel) {
    // Checked before anything changes, so a call without an OK action leaves an open input box as
    // it was.
    if (!actOK) throw std::invalid_argument("ShowInputTextBox needs an OK action");
    if (canvasInputTextBox) world->Destroy(*canvasInputTextBox);
    GameObject& box = Build(canvasInputTextBoxTemplate);
    try {
        SetText(box, PATH_TEXT_MESSAGE, msg);
        dialog_parts::Require<engine::InputField>(box, PATH_INPUT_FIELD, "InputField").SetText(inputFieldText);
        SetCaption(box, PATH_BUTTON_OK, TextManager::KEY::CAPTION_OK);
        SetCaption(box, PATH_BUTTON_CANCEL, TextManager::KEY::CAPTION_CANCEL);
        // These listeners capture no button, unlike those of the other boxes: CloseInput looks the
        // pressed button up in the current box.
        dialog_parts::Require<engine::Button>(box, PATH_BUTTON_OK, "Button").onClick.AddListener([this] { OnClickInputTextBoxOKButton(); });
        dialog_parts::Require<engine::Button>(box, PATH_BUTTON_CANCEL, "Button").onClick.AddListener([this] {
            OnClickInputTextBoxCancelButton();
        });
    } catch (...) {
        world->Destroy(box);
        throw;
    }
    canvasInputTextBox = &box;
    decidePlayerNameEvent = std::move(actOK);
    actionClickCancel = std::move(actCancel);
    isInputClosing = false;
    PlaySelect(world);
    PopUp(box);
}

void MessageBoxes::OnClickInputTextBoxOKButton() {
    if (!canvasInputTextBox || isInputClosing) return;
    std::string text = dialog_parts::Require<engine::InputField>(*canvasInputTextBox, PATH_INPUT_FIELD, "InputField").GetText();
    // A refused text opens a message box on top and returns before the closing flag is set, so the
    // input box stays open for correction. Only a text of length zero counts as missing; a single
    // space passes.
    if (text.empty()) {
        ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_ERROR_NOT_INPUT_TEXT), {});
        return;
    }
    // One separator anywhere is enough: "a:b" is refused, "a b" is accepted.
    if (text.find(BACKUP_DATA_SEPARATOR) != std::string::npos ||
        text.find(BACKUP_CONTENT_SEPARATOR) != std::string::npos) {
        ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_ERROR_CONTAINS_CHAR_OF_CAN_NOT_USE), {});
        return;
    }
    CloseInput(true, std::move(text));
}

void MessageBoxes::OnClickInputTextBoxCancelButton() {
    if (!canvasInputTextBox || isInputClosing) return;
    CloseInput(false, {});
}

// Both callers have checked that the input box exists and is not closing; the box is dereferenced
// here without another check. The text is the one read at the press, so later edits in the field
// don't reach the action.
void MessageBoxes::CloseInput(bool isOK, std::string text) {
    isInputClosing = true;
    Handle<GameObject> box = canvasInputTextBox;
    Handle<GameObject> button(&dialog_parts::RequireObject(*box, isOK ? PATH_BUTTON_OK : PATH_BUTTON_CANCEL));
    PlaySelect(world);
    MarroEffect::ClickButton(*button, [this, box, isOK, text = std::move(text)] {
        if (!box) return;
        Close(*box, [this, box, isOK, text] {
            if (isOK) {
                if (OnClickButtonOKEvent ok = decidePlayerNameEvent) ok(text);
            } else if (Action cancel = actionClickCancel) {
                cancel();
            }
            if (canvasInputTextBox == box) {
                canvasInputTextBox.Reset();
                decidePlayerNameEvent = {};
                actionClickCancel = {};
                isInputClosing = false;
            }
            if (box) world->Destroy(*box);
        });
    }, 0.0f);
}

void MessageBoxes::CloseAllNow() {
    if (!world) return;
    for (const auto& box : canvasList)
        if (box) world->Destroy(*box);
    if (canvasMessageBoxYesNo) world->Destroy(*canvasMessageBoxYesNo);
    if (canvasInputTextBox) world->Destroy(*canvasInputTextBox);
    // With the list empty, a message box close still in progress finds no entry for its box and
    // returns before running its action.
    canvasList.clear();
    closeActionList.clear();
    closingBoxes.clear();
    canvasMessageBoxYesNo.Reset();
    canvasInputTextBox.Reset();
}

void MessageBoxes::ForgetDestroyedBoxes() {
    // Runs from the end so that erasing an entry doesn't shift those still to be checked. A box
    // whose destruction is requested but not yet carried out counts as gone too.
    for (std::size_t i = canvasList.size(); i-- > 0;)
        if (!canvasList[i] || canvasList[i]->IsDestroyRequested()) {
            canvasList.erase(canvasList.begin() + static_cast<std::ptrdiff_t>(i));
            closeActionList.erase(closeActionList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    std::erase_if(closingBoxes, [](const Handle<GameObject>& box) { return !box; });
}
