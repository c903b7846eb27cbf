// A controller plugged in while the game runs: the display finds it (hot-plug), its buttons and
// axes arrive as our own events, a rumble reaches it, and pulling it out is seen; a shortcut
// holds while its controller button or trigger is held, and the menus' focus follows the D-pad.
#include "engine/platform/Display.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/VirtualPad.h"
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

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DisplaySettings settings;
        settings.headless = true;
        std::string error;
        display = Display::Open(settings, &error);
        ASSERT_NE(display, nullptr) << error;
        ASSERT_TRUE(GameControllers::IsStarted());
    }
    std::vector<InputEvent> Pump() {
        std::vector<InputEvent> events;
        display->PollEvents(events);
        return events;
    }
    static int CountOf(const std::vector<InputEvent>& events, InputEvent::Type type) {
        int n = 0;
        for (const InputEvent& e : events) n += e.type == type;
        return n;
    }

    std::unique_ptr<Display> display;
};

TEST_F(GameControllerTest, APluggedInControllerIsFoundSpeaksOurEventsRumblesAndIsSeenLeaving) {
    std::string error;
    std::unique_ptr<VirtualPad> pad = VirtualPad::Attach(&error);
    ASSERT_NE(pad, nullptr) << error;
    EXPECT_EQ(CountOf(Pump(), InputEvent::Type::PadAdded), 1);
    EXPECT_EQ(GameControllers::Count(), 1);

    pad->SetButton(PadButton::RightShoulder, true);
    pad->SetAxis(PadAxis::TriggerRight, 1.0f);
    pad->SetAxis(PadAxis::LeftY, -1.0f);
    bool shoulder = false;
    float trigger = -1.0f, stick = 0.0f;
    for (const InputEvent& e : Pump()) {
        if (e.type == InputEvent::Type::PadButtonDown && e.padButton == PadButton::RightShoulder) shoulder = true;
        if (e.type == InputEvent::Type::PadAxisMoved && e.padAxis == PadAxis::TriggerRight) trigger = e.axisValue;
        if (e.type == InputEvent::Type::PadAxisMoved && e.padAxis == PadAxis::LeftY) stick = e.axisValue;
    }
    EXPECT_TRUE(shoulder);
    EXPECT_NEAR(trigger, 1.0f, 0.01f);  // a trigger pulled fully, from 0 at rest
    EXPECT_NEAR(stick, -1.0f, 0.01f);

    const int before = Vibration::Calls();
    Vibration::Rumble(0.8f, 0.2f);
    EXPECT_EQ(pad->RumbleCount(), 1);
    EXPECT_EQ(Vibration::Calls(), before + 1);

    pad.reset();
    EXPECT_EQ(CountOf(Pump(), InputEvent::Type::PadRemoved), 1);
    EXPECT_EQ(GameControllers::Count(), 0);
    Vibration::Rumble(0.8f, 0.2f);  // nobody to shake: nothing breaks
}

TEST(PadInputTest, ShortcutsHoldWhileTheirControllerInputIsHeldAndOtherButtonsMoveTheFocus) {
    RegisterEngineComponents();
    ManualClock clock;
    World world{clock};
    world.MakeCurrent();
    EventSystem events{&world};
    GameObject& canvas = testing_support::MakeCanvas(world, "Canvas", 0);
    GameObject& shift = testing_support::MakeWidget(world, "Shift", canvas, 200, 200, 100, 60);
    shift.AddComponent<Image>();
    int clicks = 0;
    shift.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    KeyShortcut& shortcut = shift.AddComponent<KeyShortcut>();
    shortcut.pads = {PadButton::RightShoulder};
    shortcut.padAxis = PadAxis::TriggerRight;
    GameObject& other = testing_support::MakeWidget(world, "Other", canvas, 200, 400, 100, 60);
    other.AddComponent<Image>();
    int otherClicks = 0;
    other.AddComponent<Button>().onClick.AddListener([&] { ++otherClicks; });

    events.Process(InputEvent::Pad(InputEvent::Type::PadButtonDown, PadButton::RightShoulder));
    EXPECT_TRUE(shortcut.IsHeld());
    events.Process(InputEvent::Pad(InputEvent::Type::PadButtonUp, PadButton::RightShoulder));
    EXPECT_FALSE(shortcut.IsHeld());
    struct Step {
        float trigger;
        bool held;
    };
    // Past halfway down, under a third up: in between it stays as it was.
    for (const Step s : {Step{0.4f, false}, Step{0.6f, true}, Step{0.4f, true}, Step{0.2f, false}}) {
        events.Process(InputEvent::Axis(PadAxis::TriggerRight, s.trigger));
        EXPECT_EQ(shortcut.IsHeld(), s.held) << s.trigger;
    }
    EXPECT_EQ(clicks, 2);

    // The control with a shortcut is its buttons': the focus only ever rests on the other.
    events.Process(InputEvent::Pad(InputEvent::Type::PadButtonDown, PadButton::DPadDown));  // shows the focus
    ASSERT_NE(FocusNavigator::Focused(world), nullptr);
    EXPECT_EQ(FocusNavigator::Focused(world)->GetGameObject().Name(), "Other");
    events.Process(InputEvent::Axis(PadAxis::LeftY, -0.9f));  // the stick up: nothing up there to take it
    EXPECT_EQ(FocusNavigator::Focused(world)->GetGameObject().Name(), "Other");
    events.Process(InputEvent::Pad(InputEvent::Type::PadButtonDown, PadButton::A));
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
