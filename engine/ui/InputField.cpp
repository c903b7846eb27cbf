/*
 * Edits one line of UTF-8 text whose caret counts characters, while the string is cut and joined
 * at byte offsets looked up for each edit. Selection opens the edit, and keys and typed text act
 * only while it is open. User edits report through onValueChanged, the end of the edit through
 * onEndEdit, and the per-frame update copies the result to the linked text component.
 */
#include "engine/ui/InputField.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

#include <vector>

namespace engine {

namespace {

// Byte offsets of each character start, plus the end.
std::vector<std::size_t> CharStarts(const std::string& s) {
    // Continuation bytes (10xxxxxx) are skipped, so "aé" (61 C3 A9) gives {0, 1, 3}: two
    // characters, and the end offset makes a caret after the last one a valid index.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

}  // namespace

void InputField::SetText(std::string value) {
    std::string clean;
    std::size_t count = 0;
    for (char32_t c : DecodeUtf8(value)) {
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        AppendUtf8(clean, c);
        ++count;
    }
    text = std::move(clean);
    caret = CharStarts(text).size() - 1;
}

void InputField::OnSelect() { focused = IsInteractable(); }

void InputField::OnDeselect() {
    if (!focused) return;
    // Cleared before the event, so the deselection that follows a Return finds no open edit and
    // onEndEdit fires once.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnKey(Key key) {
    if (!focused) return;
    std::vector<std::size_t> starts = CharStarts(text);
    const std::size_t chars = starts.size() - 1;
    switch (key) {
    case Key::Backspace:
        if (caret > 0) {
            // The difference of two starts is the character's whole byte length, so no partial
            // sequence is left behind.
            text.erase(starts[caret - 1], starts[caret] - starts[caret - 1]);
            --caret;
            Changed();
        }
        break;
    case Key::Delete:
        if (caret < chars) {
            text.erase(starts[caret], starts[caret + 1] - starts[caret]);
            Changed();
        }
        break;
    case Key::Left: if (caret > 0) --caret; break;
    case Key::Right: if (caret < chars) ++caret; break;
    case Key::Home: caret = 0; break;
    case Key::End: caret = chars; break;
    case Key::Return: OnDeselect(); break;
    default: break;
    }
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused || !IsInteractable()) return;
    std::vector<std::size_t> starts = CharStarts(text);
    std::size_t chars = starts.size() - 1;
    std::string insert;
    std::size_t added = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;
        // With a limit of 5 and 4 characters present, typing "abc" inserts just "a".
        if (characterLimit > 0 && chars + added >= static_cast<std::size_t>(characterLimit)) break;
        AppendUtf8(insert, c);
        ++added;
    }
    if (added == 0) return;
    text.insert(starts[caret], insert);
    caret += added;
    Changed();
}

void InputField::Changed() { onValueChanged.Invoke(text); }

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Text* t = textComponent.Get()) {
        t->text = text;
        // The caret shows as a bar while editing.
        if (focused) {
            const std::vector<std::size_t> starts = CharStarts(text);
            // The bar goes into the displayed copy, rewritten from text each frame, so it never
            // reaches GetText or the events.
            t->text.insert(starts[std::min(caret, starts.size() - 1)], "|");
        }
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused);
}

void InputField::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    fields.Read("characterLimit", characterLimit);
    if (characterLimit < 0) fields.Fail("characterLimit", "expected 0 (no limit) or more");
    std::string initial;
    fields.Read("text", initial);
    // Runs after characterLimit is read, so the initial text is cut to it.
    SetText(std::move(initial));
    ui_fields::MarkLink(fields, "textComponent");
    ui_fields::MarkLink(fields, "placeholder");
}

void InputField::LinkFields(FieldReader& fields) {
    Selectable::LinkFields(fields);
    ui_fields::Link(fields, GetGameObject(), "textComponent", textComponent);
    ui_fields::Link(fields, GetGameObject(), "placeholder", placeholder);
}

}  // namespace engine
