#pragma once
// A one-line text entry. Pressing it selects it (the platform then opens text input: the
// on-screen keyboard on a phone); typed text is inserted at the caret, Backspace and Delete
// remove one character (a whole UTF-8 sequence), Left/Right/Home/End move the caret, Return
// or selecting something else ends the edit. Line feeds and control characters never enter
// the text; characterLimit (0 = none) counts characters, not bytes.
// The shown text goes to textComponent; placeholder shows while the text is empty.

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable {
public:
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);  // no events; the caret goes to the end
    std::size_t Caret() const { return caret; }  // in characters
    bool IsFocused() const { return focused; }

    void OnPointerClick(const PointerEventData&) override {}
    bool WantsTextInput() const override { return IsInteractable(); }
    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(Key key) override;
    void OnTextInput(const std::string& utf8) override;
    void LateUpdate() override;
    // characterLimit, text; textComponent and placeholder by path.
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

private:
    void Changed();
    std::string text;
    std::size_t caret = 0;
    bool focused = false;
};

}  // namespace engine
