// The play-script runner on a hand-built screen: why a click cannot reach a widget, that a
// click, a hold and typed text arrive through the event system as a player's would, how the
// waits count time, and what a bad line of a script says.
#include "engine/frontend/Frontend.h"
#include "engine/playscript/PlayScript.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/UiBuilder.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

using namespace engine;

namespace {

// A widget that is touched while a pointer is held down on it, as the race's pedals are.
class HeldWidget : public Component, public PointerHandler {
public:
    // The widget knows of a hold only through these two events, so it stays touched from the
    // pointer's press until its release arrives.
    void OnPointerDown(const PointerEventData&) override { touched = true; }
    void OnPointerUp(const PointerEventData&) override { touched = false; }
    bool IsTouched() const { return touched; }

private:
    bool touched = false;
};

// Each test gets a fresh world holding one visible screen and one hidden dialog. Widgets are
// placed so that a click on each fails or succeeds for a single reason. Scripts run through
// Perform, and the world keeps its state from one Perform to the next within a test.
class PlayScriptRunnerTest : public testing_support::WorldFixture {
protected:
    Frontend frontend{nullptr};
    // Only ButtonStart counts here. The other buttons made in SetUp share underClicks, so one
    // check for zero shows that none of them was clicked.
    int startClicks = 0;
    int underClicks = 0;
    GameObject* screen = nullptr;
    GameObject* dialog = nullptr;

    void SetUp() override {
        // Perform hands this same frontend to the runner.
        world.SetFramePhases(&frontend);
        screen = &Canvas("Screen", 0);
        MakeButton("ButtonStart", *screen, 640, 360, startClicks, "START");
        // The script tests use a screen of 1280 x 720, so a centre at x 2000 lies past its right
        // edge.
        MakeButton("ButtonFar", *screen, 2000, 360, underClicks, "FAR");
        MakeButton("ButtonDisabled", *screen, 640, 600, underClicks, "OFF").interactable = false;
        Widget("ButtonHidden", *screen, 100, 600, 100, 50).SetActive(false);
        // A dialog's button while the dialog pops up from scale 0.
        GameObject& opening = Widget("PanelOpening", *screen, 640, 360, 400, 300);
        // With scale 0 the button inside measures 0 x 0 on the screen although its own size is 200
        // x 80. Its centre falls on ButtonStart's, at 640, 360, yet having no area it does not
        // cover that button.
        opening.GetTransform().SetLocalScale({0, 0, 1});
        MakeButton("ButtonOpening", opening, 200, 150, underClicks, "OPENING");
        // The two rows share a name and a parent, so even the full path Screen/Row fits both of
        // them.
        MakeButton("Row", *screen, 100, 100, underClicks, "ONE");
        MakeButton("Row", *screen, 100, 200, underClicks, "TWO");
        // A text alone does not take the pointer, which makes this the widget that is visible but
        // cannot be clicked.
        Widget("Label", *screen, 400, 500, 200, 40).AddComponent<Text>().text = "a label";
        GameObject& field = Widget("InputFieldName", *screen, 1000, 100, 300, 60);
        field.AddComponent<Image>();
        GameObject& fieldText = Widget("Text", field, 150, 30, 300, 60);
        auto& input = field.AddComponent<InputField>();
        input.textComponent = &fieldText.AddComponent<Text>();
        GameObject& throttle = Widget("ButtonThrottle", *screen, 1100, 600, 150, 150);
        throttle.AddComponent<Image>();
        throttle.AddComponent<HeldWidget>();

        dialog = &Canvas("Dialog", 10);
        // The dimmer is centred and as large as the screen, and its canvas has order 10 against 0,
        // so while the dialog is active it lies over every widget below. Its image is enough to
        // take the pointer, with no button on it.
        GameObject& dimmer = Widget("ImageBG", *dialog, 640, 360, 1280, 720);
        dimmer.AddComponent<Image>().color = Color(0, 0, 0, 0.8f);
        MakeButton("ButtonClose", dimmer, 640, 200, underClicks, "CLOSE");
        dialog->SetActive(false);
    }

    GameObject& Canvas(const char* name, int order) { return testing_support::MakeCanvas(world, name, order); }
    // The position is the widget's centre measured from its parent's corner: a 200 x 80 label at
    // 100, 40 exactly fills a 200 x 80 button.
    GameObject& Widget(const char* name, GameObject& parent, float x, float y, float w, float h) {
        return testing_support::MakeWidget(world, name, parent, x, y, w, h);
    }
    // The listener keeps a reference to clicks, so the counter must outlive the button. The button
    // is returned so that a caller can change it further, as SetUp does to disable one.
    Button& MakeButton(const char* name, GameObject& parent, float x, float y, int& clicks, const char* label) {
        GameObject& o = Widget(name, parent, x, y, 200, 80);
        o.AddComponent<Image>();
        GameObject& text = Widget("Text", o, 100, 40, 200, 80);
        text.AddComponent<Text>().text = label;
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // Runs the script to its end (or failure), at most maxFrames frames; the runner's state.
    PlayScriptRunner::State Perform(const std::string& text, int maxFrames = 2000, std::FILE* out = nullptr) {
        // A script that does not parse is a mistake in the test itself, so it is reported at once,
        // and the runner and frame count of the previous call stay as they were.
        Result<PlayScript> script = PlayScript::Parse(text, "test.play");
        if (!script) {
            ADD_FAILURE() << script.Error();
            return PlayScriptRunner::State::Failed;
        }
        // Every call builds a new runner, so settings made on the last one are gone; runnerSetUp
        // is there to make them again before the first step is looked at.
        runner.emplace(std::move(script).Value(), world, frontend, nullptr);
        if (out) runner->output = out;
        if (runnerSetUp) runnerSetUp(*runner);
        // The runner is asked once before any frame has run, so a script whose steps need no time
        // ends with frames at 0.
        PlayScriptRunner::State state = runner->AfterFrame();
        // The time moves first, then the world runs, then the test's hook, then the runner looks
        // at the result. Inside onFrame the count is that of the frames before this one, so the
        // first call sees 0; after the loop it is the number of frames run. A script still going
        // at maxFrames returns Running.
        for (frames = 0; state == PlayScriptRunner::State::Running && frames < maxFrames; ++frames) {
            clock.Advance(1.0 / 60);
            world.RunFrame();
            if (onFrame) onFrame();
            state = runner->AfterFrame();
        }
        return state;
    }
    std::string Failure() const { return runner ? runner->Failure() : std::string(); }

    // Kept after Perform returns so that Failure can still be read.
    std::optional<PlayScriptRunner> runner;
    int frames = 0;
    std::function<void()> onFrame;
    std::function<void(PlayScriptRunner&)> runnerSetUp;
};

}  // namespace

TEST_F(PlayScriptRunnerTest, AClickThatAPlayerCouldNotMakeFailsWithTheReason) {
    struct Case {
        const char* step;
        const char* reason;
    };
    const Case cases[] = {
        {"click ButtonMissing", "test.play:1: click ButtonMissing: not found"},
        {"click ButtonHidden", "test.play:1: click ButtonHidden: not shown (inactive)"},
        {"click ButtonFar", "test.play:1: click ButtonFar: off screen (its centre is at 2000, 360"},
        {"click ButtonDisabled", "test.play:1: click ButtonDisabled: disabled"},
        {"click ButtonOpening", "test.play:1: click ButtonOpening: has no size yet (it is 0 x 0 on the screen)"},
        {"click Row", "test.play:1: click Row: names 2 objects (Screen/Row, Screen/Row)"},
        {"click Label", "test.play:1: click Label: nothing there takes the pointer"},
        {"click ButtonClose", "test.play:1: click ButtonClose: not shown (inactive)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Perform(c.step), PlayScriptRunner::State::Failed);
        // Only the start of the message is compared, since some reasons go on with details that
        // the table leaves out.
        EXPECT_EQ(Failure().rfind(c.reason, 0), 0u) << Failure();
    }
    EXPECT_EQ(underClicks, 0);

    // With the dialog up, its dimmer takes the pointer from the screen below.
    dialog->SetActive(true);
    EXPECT_EQ(Perform("click Screen/ButtonStart"), PlayScriptRunner::State::Failed);
    // The dialog's own button spans 160 to 240 in height and so misses the click at 640, 360; the
    // dimmer is what is hit, and it is named.
    EXPECT_EQ(Failure(), "test.play:1: click Screen/ButtonStart: covered by \"Dialog/ImageBG\"");
    EXPECT_EQ(startClicks, 0);
}

TEST_F(PlayScriptRunnerTest, ClicksHoldsAndTypingArriveThroughTheEventSystem) {
    // The label inside a button clicks the button, as a finger on the label would.
    EXPECT_EQ(Perform("click ButtonStart\nclick ButtonStart/Text\n"), PlayScriptRunner::State::Finished) << Failure();
    EXPECT_EQ(startClicks, 2);

    auto* throttle = world.Find("ButtonThrottle")->GetComponent<HeldWidget>();
    int touchedFrames = 0;
    // The hook runs before the runner's turn, so it sees the widget as the frame just run left it.
    onFrame = [&] { touchedFrames += throttle->IsTouched() ? 1 : 0; };
    EXPECT_EQ(Perform("hold ButtonThrottle 0.5"), PlayScriptRunner::State::Finished) << Failure();
    EXPECT_EQ(touchedFrames, 30);  // 0.5 s of 1/60 s frames
    EXPECT_FALSE(throttle->IsTouched());
    onFrame = {};

    // Backspace takes the 7 and leaves the space before it, which the expected text can show only
    // because it is quoted. Return does not alter the text. The last step fails on purpose, and
    // its line number 5 proves that the four before it passed.
    EXPECT_EQ(Perform("type InputFieldName \"Zoë 7\"\nkey Backspace\nexpect-text InputFieldName \"Zoë \"\nkey Return\n"
                  "type ButtonStart x\n"),
              PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:5: type ButtonStart: not an input field");
    EXPECT_EQ(world.Find("InputFieldName")->GetComponent<InputField>()->GetText(), "Zoë ");
}

TEST_F(PlayScriptRunnerTest, ARowScrolledOutOfItsListIsDraggedIntoViewFirst) {
    ScrollRect& scroll = testing_support::MakeScrollList(world, "ScrollView", *screen, 640, 360, 400, 300);
    GameObject& content = scroll.content->GetGameObject();
    int lastRowClicks = 0;
    // Ten rows of 100 add up to 1000 units in a view 300 high, so the last row starts out of
    // sight. Only that row has a button.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Car" + std::to_string(i);
        GameObject& row = Widget(name.c_str(), content, 0, 0, 400, 100);
        row.AddComponent<Image>();
        if (i == 9) row.AddComponent<Button>().onClick.AddListener([&] { ++lastRowClicks; });
    }
    dialog->SetActive(false);

    EXPECT_EQ(Perform("wait 0.1\nclick Car9"), PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:2: click Car9: outside the visible part of its list (drag the list to show it)");
    // A negative DY drags the content upwards and brings the later rows into view. The list keeps
    // its place between steps, so the same click that failed above now lands.
    EXPECT_EQ(Perform("drag Car1 0 -800 0.5\nclick Car9"), PlayScriptRunner::State::Finished) << Failure();
    EXPECT_EQ(lastRowClicks, 1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);  // dragged to the bottom
}

TEST_F(PlayScriptRunnerTest, TextsAreComparedAndPrintedAsShown) {
    // The button has no text of its own; what is compared is the label in its child. The first
    // step passes without quotes, and the second shows both texts in its failure.
    EXPECT_EQ(Perform("expect-text ButtonStart START\nexpect-text ButtonStart \"STOP\""), PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:2: expect-text ButtonStart: shows \"START\", expected \"STOP\"");

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Perform("print-text ButtonStart\nprint-text Screen/Row/Text\n", 10, out), PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:2: print-text Screen/Row/Text: names 2 objects (Screen/Row/Text, Screen/Row/Text); "
                         "give more of its path");
    // A stream that was written must be repositioned before it is read. The first step's line is
    // there even though the second step failed.
    std::rewind(out);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "ButtonStart\tSTART\n");
    std::fclose(out);
}

TEST_F(PlayScriptRunnerTest, WaitsCountFramesOnTheClockAndTimeOutWithWhatIsMissing) {
    EXPECT_EQ(Perform("wait 1"), PlayScriptRunner::State::Finished);
    EXPECT_EQ(frames, 60);

    // A paused game (time scale 0) does not hold a script forever.
    world.GetClock().SetTimeScale(0.0f);
    // The runner's wait goes by time that the scale does not touch: 0.5 s is still 30 frames. Were
    // quit ignored, the wait of 100 s would need 6000 frames and Perform would stop at 2000, still
    // Running.
    EXPECT_EQ(Perform("wait 0.5\nquit\nwait 100"), PlayScriptRunner::State::Quit);
    EXPECT_EQ(frames, 30);
    world.GetClock().SetTimeScale(1.0f);

    EXPECT_EQ(Perform("wait-object ButtonClose 2"), PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:1: wait-object ButtonClose: timed out after 2 s (it is inactive)");
    EXPECT_EQ(frames, 120);

    // The dialog appears and is later destroyed while the script is waiting, so the first two
    // steps each pass on a change made during the run. The third then looks for something that no
    // longer exists, which gives "not found" instead of "inactive".
    onFrame = [&] {
        if (frames == 10) dialog->SetActive(true);
        if (frames == 40) world.Destroy(*dialog);
    };
    EXPECT_EQ(Perform("wait-object Dialog/ImageBG/ButtonClose\nwait-gone ButtonClose\nwait-object Dialog 1"),
              PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:3: wait-object Dialog: timed out after 1 s (it is not found)");
    // The hook must go before the next script: that one runs 60 frames, and at 10 and 40 the hook
    // would use the destroyed dialog.
    onFrame = {};

    // A scene counts once it is current and its change (the fader's fade-in) has ended.
    world.Scenes().Register("Garage", [](World& w) { w.CreateGameObject("Garage"); });
    // The scene is already current when the script starts, so only the running change can hold its
    // first step back.
    world.LoadSceneNow("Garage");
    int changeFrames = 0;
    // Asked once a turn, this answers true 30 times, first before any frame has run, so the step
    // passes after the 30th frame, within its 1 s limit.
    runnerSetUp = [&](PlayScriptRunner& r) { r.sceneChangeRunning = [&] { return changeFrames++ < 30; }; };
    EXPECT_EQ(Perform("wait-scene Garage 1\nwait-scene Race 0.5"), PlayScriptRunner::State::Failed);
    EXPECT_EQ(Failure(), "test.play:2: wait-scene Race: timed out after 0.5 s (the scene is \"Garage\")");
    // 30 frames for the scene change, then 30 for the 0.5 s limit on a scene that never comes.
    EXPECT_EQ(frames, 30 + 30);
}

// These mistakes are found while parsing, so no world or runner is needed. Blank lines and
// comments count towards the line number, as the first case shows.
TEST(PlayScriptParse, ABadLineNamesItsLineAndWhatIsWrong) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"# a comment\n\nfly away", "s.play:3: unknown step \"fly\""},
        {"click", "s.play:1: missing PATH: click PATH"},
        {"wait soon", "s.play:1: SECONDS must be a number of seconds from 0 to 86400, not \"soon\""},
        {"wait -1", "s.play:1: SECONDS must be a number"},
        {"wait-scene Top 1 2", "s.play:1: too many arguments: wait-scene NAME [TIMEOUT]"},
        {"expect-text Title \"open", "s.play:1: a quote that is never closed"},
        {"expect-text Title", "s.play:1: missing TEXT"},
        {"key Hyper", "s.play:1: unknown key \"Hyper\""},
        {"screenshot out.bmp", "s.play:1: a screenshot is written as PNG"},
        {"hold ButtonGas", "s.play:1: missing SECONDS: hold PATH SECONDS"},
        {"drag List 0 far", "s.play:1: DY must be a distance in screen units"},
        {"pad select", "s.play:1: unknown controller button \"select\""},
        {"pad-axis lefttrigger -0.5", "s.play:1: VALUE must be a number from 0 to 1"},
        {"pad-axis leftx 1.5", "s.play:1: VALUE must be a number from -1 to 1"},
        {"pad-axis wheel 1", "s.play:1: unknown controller axis \"wheel\""},
        {"expect-rumble some", "s.play:1: COUNT must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Result<PlayScript> parsed = PlayScript::Parse(c.script, "s.play");
        // The error is read next, so a script that wrongly parses must end the test here.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.Error().rfind(c.error, 0), 0u) << parsed.Error();
    }
}

TEST(PlayScriptParse, TextsKeepTheirSpacesQuotesAndComments) {
    // A # starts a comment only after a space, so Rank#1 keeps its own. Unquoted text keeps its
    // inner spaces and loses those at its end; quoted text keeps them all and may hold escaped
    // quotes and line breaks.
    const Result<PlayScript> parsed = PlayScript::Parse(
        "expect-text Gold 1,250 gold   # the header\n"
        "expect-text Title \"  say \\\"hi\\\"\\n\"\n"
        "type Field Rank#1\n"
        "  wait-scene TopScene  # default timeout\n"
        "expect-text Empty \"\"\n",
        "s.play");
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto& steps = parsed.Value().steps;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].text, "1,250 gold");
    EXPECT_EQ(steps[1].text, "  say \"hi\"\n");
    EXPECT_EQ(steps[2].text, "Rank#1");
    EXPECT_EQ(steps[3].path, "TopScene");
    EXPECT_EQ(steps[3].seconds, PlayStep::DEFAULT_TIMEOUT);
    EXPECT_EQ(steps[3].line, 4);
    // An empty pair of quotes is a text that was given, unlike leaving the argument out, which is
    // an error.
    EXPECT_EQ(steps[4].text, "");
}
