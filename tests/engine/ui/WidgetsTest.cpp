// The widgets and the event system together: what the pointer hits and who gets the click,
// switches set silently, typing into an input field, and scrolling.
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"

#include "support/UiBuilder.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Ui : public testing_support::WorldFixture {
protected:
    EventSystem events;

    GameObject& Canvas(const char* name, int order) { return testing_support::MakeCanvas(world, name, order); }
    GameObject& Widget(const char* name, GameObject& parent, float x, float y, float w, float h) {
        return testing_support::MakeWidget(world, name, parent, x, y, w, h);
    }
    Button& MakeButton(const char* name, GameObject& parent, float x, float y, int& clicks) {
        GameObject& o = Widget(name, parent, x, y, 200, 80);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void Tap(Vector2 at) {
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    }
    void Drag(Vector2 from, Vector2 to) {
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerMove, (from + to) * 0.5f));
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerMove, to));
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, to));
    }
};

}  // namespace

TEST_F(Ui, HigherSortingOrderWinsAndADimmerBlocksWhatLiesBelow) {
    int below = 0, above = 0;
    // The dialog canvas is created first but sorts above the screen.
    GameObject& dialog = Canvas("Dialog", 10);
    GameObject& screen = Canvas("Screen", 0);
    MakeButton("ButtonStart", screen, 640, 360, below);
    MakeButton("ButtonBehind", screen, 100, 100, below);

    Tap({640, 360});
    EXPECT_EQ(below, 1);  // the dialog canvas has nothing there yet

    GameObject& dimmer = Widget("ImageBG", dialog, 0, 0, 0, 0);
    dimmer.GetComponent<RectTransform>()->Stretch();
    dimmer.AddComponent<Image>().color = Color(0, 0, 0, 0.8f);
    GameObject& panel = Widget("ImageDialog", dimmer, 640, 360, 400, 300);
    panel.AddComponent<Image>();
    MakeButton("ButtonClose", panel, 200, 150, above);

    Tap({640, 360});  // the dialog's button lies over the screen's
    Tap({100, 100});  // only the dimmer is there: it takes the tap, nobody clicks
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(EventSystem::HitTest(world, {100, 100}), dimmer.GetComponent<Image>());

    // A canvas group that lets the pointer through opens the screen below again.
    dimmer.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(below, 2);

    // Hidden dialogs take nothing.
    dimmer.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    dialog.SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(below, 3);
}

TEST_F(Ui, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
    int a = 0, b = 0;
    GameObject& screen = Canvas("Screen", 0);
    Button& first = MakeButton("A", screen, 200, 200, a);
    MakeButton("B", screen, 600, 200, b);

    Drag({200, 200}, {600, 200});  // pressed on A, released on B
    EXPECT_EQ(a + b, 0);

    first.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(a, 0);
    first.LateUpdate();
    EXPECT_EQ(first.targetGraphic.Get(), nullptr);  // no target: nothing tinted, no crash

    first.interactable = true;
    screen.AddComponent<CanvasGroup>().interactable = false;
    Tap({200, 200});
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(first.IsInteractable());

    // A button destroyed while pressed is skipped on release.
    screen.GetComponent<CanvasGroup>()->interactable = true;
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, {200, 200}));
    world.Destroy(first.GetGameObject());
    world.RunFrame();
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, {200, 200}));
    EXPECT_EQ(a, 0);
}

TEST_F(Ui, ToggleSetsSilentlyAndItsAnimationCanBePutAtItsEnd) {
    GameObject& screen = Canvas("Screen", 0);
    GameObject& o = Widget("ToggleBGM", screen, 300, 300, 120, 60);
    o.AddComponent<Image>();
    auto& toggle = o.AddComponent<Toggle>();
    GameObject& knob = Widget("Knob", o, 0, 0, 50, 50);
    toggle.knob = knob.GetComponent<RectTransform>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(toggle.AnimationPosition(), 0.0f);  // not animated yet
    toggle.SkipAnimation();
    EXPECT_EQ(toggle.AnimationPosition(), 1.0f);
    EXPECT_EQ(knob.GetComponent<RectTransform>()->AnchoredPosition().x, toggle.knobOnX);

    Tap({300, 300});  // the player flips it: the event says so, the switch slides
    EXPECT_EQ(heard, std::vector<bool>{false});
    clock.Advance(Toggle::SWITCH_SECONDS / 2);
    world.RunFrame();
    EXPECT_GT(toggle.AnimationPosition(), 0.0f);
    EXPECT_LT(toggle.AnimationPosition(), 1.0f);
    clock.Advance(Toggle::SWITCH_SECONDS);
    world.RunFrame();
    EXPECT_EQ(toggle.AnimationPosition(), 0.0f);
}

TEST_F(Ui, InputFieldEditsOneLineOfCharactersAtTheCaret) {
    GameObject& screen = Canvas("Screen", 0);
    GameObject& o = Widget("InputFieldID", screen, 400, 300, 300, 60);
    o.AddComponent<Image>();
    auto& field = o.AddComponent<InputField>();
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    bool textInputOpen = false;
    events.onTextInputWanted = [&](bool open) { textInputOpen = open; };

    events.Process(InputEvent::Text("ignored"));  // nothing selected yet
    Tap({400, 300});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(textInputOpen);

    events.Process(InputEvent::Text("ab\ncд"));  // the line feed never enters
    EXPECT_EQ(field.GetText(), "abcд");
    events.Process(InputEvent::KeyPress(Key::Left));
    events.Process(InputEvent::KeyPress(Key::Backspace));  // removes "c", not half of "д"
    EXPECT_EQ(field.GetText(), "abд");
    events.Process(InputEvent::KeyPress(Key::Home));
    events.Process(InputEvent::Text("日本語xyz"));  // only three more fit
    EXPECT_EQ(field.GetText(), "日本語abд");
    events.Process(InputEvent::KeyPress(Key::End));
    events.Process(InputEvent::KeyPress(Key::Delete));  // nothing after the caret
    EXPECT_EQ(field.Caret(), 6u);

    Tap({1000, 600});  // pressing elsewhere ends the edit and closes text input
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(textInputOpen);
    EXPECT_EQ(ended, std::vector<std::string>{"日本語abд"});
}

TEST_F(Ui, ScrollViewMovesByDragAndNormalisedPositionAndKeepsRowsClickable) {
    GameObject& screen = Canvas("Screen", 0);
    ScrollRect& scroll = testing_support::MakeScrollList(world, "ScrollView", screen, 640, 360, 400, 300);
    GameObject& view = scroll.GetGameObject();
    RectTransform& contentRect = *scroll.content;
    GameObject& content = contentRect.GetGameObject();
    content.GetComponent<VerticalLayoutGroup>()->spacing = 10;
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) {
        GameObject& row = Widget("Row", content, 0, 0, 400, 90);
        row.AddComponent<Image>();
        row.AddComponent<Button>().onClick.AddListener([&clicks, i] { ++clicks[i]; });
    }
    GameObject& barObject = Widget("Scrollbar", view, 390, 150, 20, 300);
    auto& bar = barObject.AddComponent<Scrollbar>();
    GameObject& handle = Widget("Handle", barObject, 0, 0, 0, 0);
    bar.handleRect = handle.GetComponent<RectTransform>();
    scroll.verticalScrollbar = &bar;
    std::vector<Vector2> reported;
    scroll.onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });

    LayoutGroup::RebuildAll(world);
    ASSERT_FLOAT_EQ(contentRect.Size().y, 10 * 90 + 9 * 10);
    EXPECT_FLOAT_EQ(scroll.ScrollRange(), 990 - 300);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);  // at the top

    Tap({640, 250});  // the first row is at the view's top
    EXPECT_EQ(clicks[0], 1);
    Drag({640, 450}, {640, 250});  // drags the list up by 200: scrolls, presses nothing
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 200.0f / 690.0f, 1e-4);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().y, scroll.VerticalNormalizedPosition());

    scroll.SetVerticalNormalizedPosition(0.0f);  // the bottom: the last row shows
    Tap({640, 500});
    EXPECT_EQ(clicks[9], 1);
    Tap({640, 650});  // below the view: the masked-away rows cannot be pressed
    EXPECT_EQ(clicks[9], 1);
    scroll.SetVerticalNormalizedPosition(7.0f);  // clamped
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    scroll.LateUpdate();
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_NEAR(bar.HandleSize(), 300.0f / 990.0f, 1e-4);
}
