// The fader's development overlay: what it lists, that its buttons fade to their scene when
// the pointer clicks them, and that it exists only while DebugMode is on.
#include "core/FadeDebugOverlay.h"
#include "core/FadeManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Registers three small scenes, each with a fader of its own, and gives the tests helpers to start
// one, find the overlay's widgets by path and click them. The helpers search anew on each call, so
// they can be used again after the overlay has been removed or rebuilt.
class FadeDebugOverlayTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // Gives back the function that builds a scene. It is run when the scene loads, after SetUp
        // has returned, so it captures by value; the canvas names are string literals and outlive
        // it.
        auto scene = [](const char* canvas, bool debugMode) {
            return [canvas, debugMode](engine::World& w) {
                w.CreateGameObject("FadeManager").AddComponent<FadeManager>().DebugMode = debugMode;
                w.CreateGameObject(canvas);
            };
        };
        // Registration order, not name order; registering a name again keeps its place.
        world.Scenes().Register("TopScene", scene("TopCanvas", true));
        world.Scenes().Register("RaceScene", scene("RaceCanvas", true));
        world.Scenes().Register("QuietScene", scene("QuietCanvas", false));
        world.Scenes().Register("TopScene", scene("TopCanvas", true));
    }

    // Loads the scene and runs one frame, in which the fader brings its overlay into line with
    // DebugMode. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    FadeManager& Start(const char* scene) {
        world.LoadSceneNow(scene);
        Frame();
        FadeManager* fader = FadeManager::In(world);
        EXPECT_NE(fader, nullptr);
        return *fader;
    }

    // Asks the current world, not the fixture's, so the same helpers work on the worlds that the
    // last test makes for itself.
    static GameObject* Overlay() {
        auto* overlay = engine::World::Current()->FindObjectOfType<FadeDebugOverlay>(true);
        return overlay ? &overlay->GetGameObject() : nullptr;
    }
    // The path starts below the overlay's own object. Null means that either the overlay or the
    // part is missing.
    static GameObject* Part(const std::string& path) {
        GameObject* overlay = Overlay();
        engine::Transform* t = overlay ? overlay->GetTransform().Find(path) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }
    // A missing part gives a text naming its path, so a failed comparison says what was not found
    // instead of crashing on a null pointer.
    static std::string TextOf(const std::string& path) {
        GameObject* o = Part(path);
        engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<missing " + path + ">";
    }
    // No overlay and an overlay without buttons both give an empty list, so a test that expects no
    // buttons must check for the overlay first.
    static std::vector<engine::Button*> ActiveButtons() {
        GameObject* overlay = Overlay();
        return overlay ? overlay->GetComponentsInChildren<engine::Button>() : std::vector<engine::Button*>{};
    }

    // Presses and releases at the middle of the target: a box at x 100 that is 40 wide is hit at x
    // 120. Both events go through the same event system, as a real click would, rather than
    // calling the button directly.
    void Click(GameObject& target) {
        const engine::RectF r = target.GetComponent<engine::RectTransform>()->CanvasRect();
        const engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
        events.Process(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
        events.Process(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, at));
    }

    engine::EventSystem events;
};

TEST_F(FadeDebugOverlayTest, ListsTheCurrentSceneAndOneButtonPerRegisteredSceneInOrder) {
    Start("TopScene");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->GetComponent<engine::Canvas>()->sortingOrder, FadeDebugOverlay::SORTING_ORDER);
    EXPECT_EQ(TextOf("ImageBox/TextTitle"), "Fade Manager(Debug Mode)");
    EXPECT_NE(TextOf("ImageBox/TextSceneName").find("TopScene"), std::string::npos);
    EXPECT_FALSE(Part("ImageBox/TextSceneNotFound")->ActiveSelf());

    // The order of registration. By name it would be QuietScene, RaceScene, TopScene, and had the
    // repeated registration moved its scene, TopScene would come last.
    const std::vector<std::string> expected{"TopScene", "RaceScene", "QuietScene"};
    const std::vector<engine::Button*> buttons = ActiveButtons();
    // Asserted, not just expected, because the loop indexes the buttons by the length of the
    // expected list.
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        GameObject& button = buttons[i]->GetGameObject();
        EXPECT_EQ(button.Name(), "ButtonLoadLevel_" + expected[i]);
        const std::string label = button.GetTransform().Find("Text")->GetGameObject().GetComponent<engine::Text>()->text;
        EXPECT_NE(label.find("Load Level"), std::string::npos) << label;
        EXPECT_NE(label.find(expected[i]), std::string::npos) << label;
    }
}

TEST_F(FadeDebugOverlayTest, AClickFadesToItsSceneAndTheOverlayFollows) {
    FadeManager& fader = Start("TopScene");
    Click(*Part("ImageBox/ButtonLoadLevel_RaceScene"));
    EXPECT_TRUE(fader.isFading);
    // From the click, time runs to 0.5 s, then 0.9 s with TopScene still active, then 1.1 s, by
    // when the one-second fade out has ended and RaceScene is loaded.
    RunFor(0.5f);
    Click(*Part("ImageBox/ButtonLoadLevel_QuietScene"));  // ignored while a transition runs
    RunFor(0.4f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene") << "the fade out takes the game's full second";
    RunFor(0.2f);
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
    EXPECT_NE(world.Find("RaceCanvas"), nullptr);
    // RaceScene builds a second fader, also with DebugMode on, while the first lives on through
    // the change. Two overlays here would mean that both had made one.
    EXPECT_EQ(world.FindObjectsOfType<FadeDebugOverlay>(true).size(), 1u) << "the scene's fader copy shows none";
    EXPECT_NE(TextOf("ImageBox/TextSceneName").find("RaceScene"), std::string::npos);
    RunFor(1.5f);
    EXPECT_FALSE(fader.isFading);
    // Well after the fade in, RaceScene is still active, so the click on QuietScene was dropped
    // and not kept for later.
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene");
}

TEST_F(FadeDebugOverlayTest, ExistsOnlyWhileDebugModeIsOn) {
    FadeManager& fader = Start("QuietScene");
    RunFor(0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    // Looks for the overlay's sorting order among all canvases drawn, which would also find a
    // canvas left without its FadeDebugOverlay component.
    for (engine::Canvas* canvas : engine::Canvas::DrawOrder(world))
        EXPECT_NE(canvas->sortingOrder, FadeDebugOverlay::SORTING_ORDER);

    fader.DebugMode = true;
    Frame();
    ASSERT_NE(Overlay(), nullptr);
    // QuietScene is listed although its own fader starts with DebugMode off: the buttons follow
    // the registry, not the scenes' settings.
    EXPECT_EQ(ActiveButtons().size(), 3u);

    fader.DebugMode = false;
    Frame();
    EXPECT_EQ(Overlay(), nullptr);
    // Each button has a child named "Text", so a label that outlived the overlay would be found by
    // that name.
    EXPECT_EQ(world.Find("Text"), nullptr) << "none of its widgets are left behind";
}

TEST_F(FadeDebugOverlayTest, SceneNotFoundWhenTheCurrentSceneIsNotListed) {
    struct Case {
        const char* what;
        bool emptyRegistry;
    };
    for (const Case c : {Case{"a scene outside the registry", false}, Case{"an empty registry", true}}) {
        SCOPED_TRACE(c.what);
        engine::ManualClock otherClock;
        // A world of its own for each case, since the fixture's already has three scenes
        // registered. It becomes the current world, which is where Overlay() and Part() look.
        engine::World other(otherClock);
        if (!c.emptyRegistry) other.Scenes().Register("TopScene", [](engine::World&) {});
        // The fader made straight in the world: the current scene has no registered name.
        other.CreateGameObject("FadeManager").AddComponent<FadeManager>();
        // This clock moves only when told to, and the fixture's Frame() does not drive this world,
        // so time and frame are stepped by hand.
        otherClock.Advance(FRAME);
        other.RunFrame();
        ASSERT_NE(Overlay(), nullptr);
        EXPECT_TRUE(Part("ImageBox/TextSceneNotFound")->ActiveSelf());
        EXPECT_EQ(TextOf("ImageBox/TextSceneNotFound"), "Scene not found.");
        EXPECT_FALSE(Part("ImageBox/TextSceneName")->ActiveSelf());
        // True in the first case as well, where TopScene is registered: without a known current
        // scene no button is offered at all.
        EXPECT_TRUE(ActiveButtons().empty());
    }
    // The worlds of the loop took over as the current one and are gone by now, so the fixture's is
    // put back before it is torn down.
    world.MakeCurrent();
}

}  // namespace
