// Escape and Return press the topmost dialog's close, cancel or OK button through the event
// system, as a click would; nothing under an open dialog is ever pressed, and a dialog with
// no such button (the version-up dialog) swallows the key.
#include "engine/registration/EngineComponents.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogKeys.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A canvas with a full-screen dimmer (when dimmed) and a panel holding the named buttons.
std::string DialogJson(const std::string& name, int sortingOrder, bool dimmed, const std::string& buttons) {
    std::string children;
    // Splits the comma-separated names. The last name has no comma after it, so end becomes the
    // string's size and start then moves past it, which ends the loop.
    for (std::size_t start = 0; start < buttons.size();) {
        std::size_t end = buttons.find(',', start);
        if (end == std::string::npos) end = buttons.size();
        const std::string button = buttons.substr(start, end - start);
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + button +
                    R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 40], "anchoredPosition": [200, )" +
                    std::to_string(60 + 50 * (children.size() % 3)) + R"(]}, {"type": "Image"}, {"type": "Button"}]})";
        start = end + 1;
    }
    // The nesting is canvas, ImageBG, ImageDialog, buttons, and the Dialog helper's listeners
    // climb exactly these levels. An undimmed panel still has its ImageBG with the same colour;
    // only raycastTarget differs.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}, {"type": "Canvas", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}], "children": [{"name": "ImageBG", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.8], "raycastTarget": )" +
           (dimmed ? "true" : "false") + R"(}], "children": [{"name": "ImageDialog", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [400, 300], "anchoredPosition": [640, 360]}, {"type": "Image"}], "children": [)" +
           children + "]}]}]}";
}

// Builds dialogs from JSON, sends keys through a real EventSystem and records each click in
// pressed, so a test compares one string to see which buttons fired, in what order and how often.
class DialogKeysTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The templates name their component types as strings, so the types are registered before
        // a test builds its first dialog.
        RegisterEngineComponents();
        world.MakeCurrent();
    }

    GameObject& Dialog(const std::string& name, int sortingOrder, bool dimmed, const std::string& buttons) {
        GameObject& dialog = world.Instantiate(*Template::FromText(DialogJson(name, sortingOrder, dimmed, buttons), "Test/" + name));
        // Three Parent steps lead from the button through ImageDialog and ImageBG to the dialog's
        // root, giving entries such as "Credits/ButtonClose " with a trailing space as separator.
        // A change to the nesting in DialogJson must be matched here.
        for (Button* b : dialog.GetComponentsInChildren<Button>(true))
            b->onClick.AddListener([this, b] { pressed += b->GetTransform().Parent()->Parent()->Parent()->GetGameObject().Name() + "/" + b->GetGameObject().Name() + " "; });
        return dialog;
    }
    // Sends the press only, with no release; a test that needs the key up again must send the
    // KeyRelease itself.
    void Key(Key key, bool repeat = false) {
        InputEvent e = InputEvent::KeyPress(key);
        e.repeat = repeat;
        events.Process(e);
    }

    EventSystem events;
    std::string pressed;
};

TEST_F(DialogKeysTest, EscapeClosesOnlyTheTopmostDialog) {
    Dialog("Options", 10, true, "ButtonClose");
    Dialog("Credits", 11, true, "ButtonClose");
    Key(Key::Escape);
    // The whole string is compared, so a second press reaching Options would fail as well.
    EXPECT_EQ(pressed, "Credits/ButtonClose ");
}

TEST_F(DialogKeysTest, EachKeyPressesItsOwnButtons) {
    struct Case {
        const char* buttons;
        // Inside the fixture the plain name Key finds the method, so the type needs its namespace
        // here. Key::Escape still works, because lookup before :: passes over functions.
        engine::Key key;
        const char* expected;
    };
    const Case cases[] = {
        {"ButtonYes,ButtonNo", Key::Escape, "Box/ButtonNo "},
        {"ButtonYes,ButtonNo", Key::Return, ""},  // a question needs a deliberate answer
        {"ButtonOK,ButtonCancel", Key::Escape, "Box/ButtonCancel "},
        {"ButtonOK,ButtonCancel", Key::Return, "Box/ButtonOK "},
        {"ButtonClose", Key::Return, "Box/ButtonClose "},
        {"ButtonClose", Key::Space, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buttons) + " key " + std::to_string(static_cast<int>(c.key)));
        GameObject& box = Dialog("Box", 20, true, c.buttons);
        pressed.clear();
        Key(c.key);
        EXPECT_EQ(pressed, c.expected);
        // Every case reuses the name Box and sorting order 20, so the old box is destroyed and a
        // frame is run before the next one is built.
        world.Destroy(box);
        clock.Advance(0.016);
        world.RunFrame();
    }
}

// Options below does have a close button, so an empty result shows that the search stops at the
// topmost dialog instead of falling through. Find must agree by returning null, not the lower
// button.
TEST_F(DialogKeysTest, ADialogWithoutACloseButtonSwallowsEscape) {
    Dialog("Options", 10, true, "ButtonClose");
    Dialog("VersionUp", 30, true, "ButtonUpdate");
    Key(Key::Escape);
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(DialogKeys::Find(world, Key::Escape), nullptr);
}

TEST_F(DialogKeysTest, HiddenDisabledAndRepeatedPressesAreSkipped) {
    GameObject& options = Dialog("Options", 10, true, "ButtonClose");
    GameObject& credits = Dialog("Credits", 11, true, "ButtonClose");
    credits.SetActive(false);
    // The repeat comes before any real press, so the empty string proves that the repeat itself
    // was ignored.
    Key(Key::Escape, true);
    EXPECT_EQ(pressed, "") << "a held key presses once";
    Key(Key::Escape);
    // Credits has the higher order but is inactive, so the key passes over it to Options.
    EXPECT_EQ(pressed, "Options/ButtonClose ");
    pressed.clear();
    options.GetTransform().Find("ImageBG/ImageDialog/ButtonClose")->GetGameObject().GetComponent<Button>()->interactable = false;
    Key(Key::Escape);
    // Options is now the only active dialog and its one button is disabled, so the key presses
    // nothing.
    EXPECT_EQ(pressed, "");
}

// The same arrangement as the VersionUp case, a higher canvas with no close button, but its
// backdrop takes no raycasts, so Escape still reaches Options.
TEST_F(DialogKeysTest, AnUndimmedPanelAboveADialogDoesNotHideIt) {
    Dialog("Options", 10, true, "ButtonClose");
    Dialog("Wallet", 40, false, "ButtonGold");
    Key(Key::Escape);
    EXPECT_EQ(pressed, "Options/ButtonClose ");
}

}  // namespace

// The race's controls under its result dialog: their keys and controller buttons press
// nothing there, and go to the dialog's focus instead.
TEST_F(DialogKeysTest, AShortcutUnderADialogIsNotPressedByItsKeys) {
    GameObject& race = Dialog("Race", 10, false, "ButtonShiftUp");
    Button* shift = race.GetComponentInChildren<Button>();
    KeyShortcut& shortcut = shift->GetGameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {Key::Up};
    shortcut.pads = {PadButton::DPadUp};
    Key(Key::Up);
    // Without this release the key would still be down from the first press, and the IsHeld check
    // at the end could not tell the two presses apart.
    events.Process(InputEvent::KeyRelease(Key::Up));
    // Shows that the shortcut works while nothing covers it, so the silence after Result opens is
    // due to the dialog.
    EXPECT_EQ(pressed, "Race/ButtonShiftUp ");
    pressed.clear();
    Dialog("Result", 20, true, "ButtonClose");
    Key(Key::Up);
    events.Process(InputEvent::Pad(InputEvent::Type::PadButtonDown, PadButton::DPadUp));
    EXPECT_EQ(pressed, "");
    EXPECT_FALSE(shortcut.IsHeld());
    // Not being pressed is only half of it: the shortcut must also stop claiming the arrow, which
    // leaves the key free to move the focus.
    EXPECT_FALSE(KeyShortcut::AnyAnswers(world, Key::Up));
}
