#pragma once
// The four modal boxes every screen can open through GameManager: the message box (a text and
// a close button; any number stack, the newest on top), the big message box (title, longer
// text, close button; stacks with the message boxes), the yes/no box and the input box (one of
// each at a time). Each box is built from its template, pops up with the dialog effect and the
// select sound, and calls the caller's action once its close effect has run (0.2 s after the
// press), while the closing box still exists and is still counted.
//
// Owned by GameManager for the life of the process. Open boxes belong to no scene: they stay
// on screen across scene changes until the player closes them, so a message shown just before
// a scene change can still be read.
//
// A button pressed twice during its box's 0.2 s close does nothing the second time: a box
// closes once and its action runs once; the close button closes the box it sits on.

#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class MessageBoxes {
public:
    using Action = std::function<void()>;
    using OnClickButtonOKEvent = std::function<void(const std::string& inputText)>;

    static constexpr const char* PATH_BG = "ImageBG";
    static constexpr const char* PATH_DIALOG = "ImageBG/ImageDialog";
    static constexpr const char* PATH_TEXT = "ImageBG/ImageDialog/Text";
    static constexpr const char* PATH_BUTTON_CLOSE = "ImageBG/ImageDialog/ButtonClose";
    static constexpr const char* PATH_TEXT_TITLE = "ImageBG/ImageDialog/TextTitle";
    static constexpr const char* PATH_TEXT_CONTENTS = "ImageBG/ImageDialog/TextContents";
    static constexpr const char* PATH_TEXT_MESSAGE = "ImageBG/ImageDialog/TextMessage";
    static constexpr const char* PATH_BUTTON_YES = "ImageBG/ImageDialog/ButtonYes";
    static constexpr const char* PATH_BUTTON_NO = "ImageBG/ImageDialog/ButtonNo";
    static constexpr const char* PATH_INPUT_FIELD = "ImageBG/ImageDialog/InputField";
    static constexpr const char* PATH_BUTTON_OK = "ImageBG/ImageDialog/ButtonOK";
    static constexpr const char* PATH_BUTTON_CANCEL = "ImageBG/ImageDialog/ButtonCancel";

    // The refused characters of the input box: the backup text's entry and key/value separators.
    static constexpr char BACKUP_DATA_SEPARATOR = '\t';
    static constexpr char BACKUP_CONTENT_SEPARATOR = ':';

    // Templates by resource path (the scene may name others).
    std::string canvasMessageBoxTemplate = "Prefabs/UI/MessageBox/CanvasMessageBox";
    std::string canvasMessageBoxBigTemplate = "Prefabs/UI/MessageBox/CanvasMessageBoxBig";
    std::string canvasMessageBoxYesNoTemplate = "Prefabs/UI/MessageBox/CanvasMessageBoxYesNo";
    std::string canvasInputTextBoxTemplate = "Prefabs/UI/MessageBox/CanvasInputTextBox";

    // The open message boxes and big message boxes, oldest first, and at the same position each
    // one's close action (may be empty). Always the same length.
    std::vector<engine::Handle<engine::GameObject>> canvasList;
    std::vector<Action> closeActionList;

    engine::Handle<engine::GameObject> canvasMessageBoxYesNo;
    Action actionClickYes, actionClickNo;

    engine::Handle<engine::GameObject> canvasInputTextBox;
    OnClickButtonOKEvent decidePlayerNameEvent;
    Action actionClickCancel;

    // The world the boxes are built in (GameManager's, set at boot).
    void UseWorld(engine::World& boxWorld) { world = &boxWorld; }

    // A template that is missing or lacks one of its child paths raises std::runtime_error
    // naming the template and the path; nothing is left open then.
    void ShowMessageBox(const std::string& msg, Action actClose);
    void ShowMessageBoxBig(const std::string& title, const std::string& msg, Action actClose);
    // Replaces (closes at once) a yes/no box still open.
    void ShowMessageBoxYesNo(const std::string& msg, Action actYes, Action actNo);
    // actOK is required; replaces an input box still open.
    void ShowInputTextBox(const std::string& msg, const std::string& inputFieldText, OnClickButtonOKEvent actOK,
                          Action actCancel);

    // Button handlers (wired by the show operations; scene tests may call them directly).
    void OnClickMessageBoxCloseButton(engine::GameObject& clickedButton);
    void OnClickMessageBoxYesButton(engine::GameObject& clickedButton);
    void OnClickMessageBoxNoButton(engine::GameObject& clickedButton);
    void OnClickInputTextBoxOKButton();
    void OnClickInputTextBoxCancelButton();

    // Removes every open box at once without running any action (their owner is going away).
    void CloseAllNow();

    // Message boxes and big message boxes now open (closing ones included).
    int OpenMessageBoxCount() const { return static_cast<int>(canvasList.size()); }

private:
    engine::GameObject& Build(const std::string& templatePath);
    void ShowStacked(engine::GameObject& box, Action actClose);
    void CloseYesNo(engine::GameObject& clickedButton, bool isYes);
    void CloseInput(bool isOK, std::string text);
    void ForgetDestroyedBoxes();

    engine::World* world = nullptr;
    std::vector<engine::Handle<engine::GameObject>> closingBoxes;  // their close has begun
    bool isYesNoClosing = false;
    bool isInputClosing = false;
};
