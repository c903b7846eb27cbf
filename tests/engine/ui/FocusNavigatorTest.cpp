// The focus as the keys move it: the arrows go to the nearest control their way, Return
// presses the focused one, a control that is disabled or hidden while focused loses the focus
// at the end of that frame (to the next control on screen), a shortcut on screen keeps its
// arrow key, and a pointer press hides the focus until the next key.
#include "engine/registration/EngineComponents.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "support/UiBuilder.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::MakeCanvas;
using testing_support::MakeWidget;

namespace {

class FocusNavigatorTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        world.MakeCurrent();
        GameObject& canvas = MakeCanvas(world, "Canvas", 0);
        // A 3 × 2 grid:  A B C
        //                D E F
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            GameObject& o = MakeWidget(world, names[i], canvas, 200.0f + 300.0f * (i % 3), 200.0f + 200.0f * (i / 3), 160, 60);
            o.AddComponent<Image>();
            Button& b = o.AddComponent<Button>();
            b.onClick.AddListener([this, n = std::string(names[i])] { pressed += n; });
            buttons[i] = &b;
        }
        Frame();
    }
    void Key(engine::Key key) {
        events.Process(InputEvent::KeyPress(key));
        events.Process(InputEvent::KeyRelease(key));
        Frame();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
    std::string Focused() {
        Selectable* f = FocusNavigator::Focused(world);
        return f ? f->GetGameObject().Name() : "-";
    }

    EventSystem events{&world};
    Button* buttons[6] = {};
    std::string pressed;
};

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestControlTheirWayAndStopAtTheEdge) {
    struct Step {
        engine::Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Down, "A"},   // the first key shows the focus on the first control
        {Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"},  // nothing further right
        {Key::Down, "F"},  {Key::Left, "E"},  {Key::Up, "B"},     {Key::Tab, "C"},
        {Key::Tab, "D"},   // Tab goes on to the next row
        {Key::Up, "A"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focused) << "after " << KeyName(s.key);
    }
    Key(Key::Return);
    EXPECT_EQ(pressed, "A");
}

TEST_F(FocusNavigatorTest, AFocusedControlThatIsDisabledOrHiddenHandsTheFocusOnAndIsSkipped) {
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "A");
    buttons[0]->interactable = false;
    Frame();
    EXPECT_EQ(Focused(), "B");
    buttons[1]->GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "C");
    for (int i = 0; i < 3; ++i) Key(Key::Tab);  // C D E F: A and B are never visited
    EXPECT_EQ(Focused(), "F");
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "C");
    EXPECT_EQ(FocusNavigator::Candidates(world).size(), 4u);
}

TEST_F(FocusNavigatorTest, AShortcutOnScreenKeepsItsArrowAndAPointerPressHidesTheFocus) {
    KeyShortcut& shortcut = buttons[4]->GetGameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {Key::Up};
    Key(Key::Tab);
    Key(Key::Up);  // the shortcut's: it presses E, the focus stays
    EXPECT_EQ(pressed, "E");
    EXPECT_EQ(Focused(), "A");
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, {1200, 700}));
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, {1200, 700}));
    EXPECT_FALSE(FocusNavigator::IsShown(world));
    Key(Key::Return);  // a hidden focus presses nothing
    EXPECT_EQ(pressed, "E");
    Key(Key::Right);   // the next key shows it again where it was
    EXPECT_TRUE(FocusNavigator::IsShown(world));
    EXPECT_EQ(Focused(), "A");
}

}  // namespace
