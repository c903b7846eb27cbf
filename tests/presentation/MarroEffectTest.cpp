// The UI effects on the manual clock: the rows that can break — waits not tied to bounces,
// dialogs that reopen from their start state, flash counts, what ScaleDown leaves behind,
// destroyed targets, and which effects keep running while the game is paused.
#include "core/ConfigManager.h"
#include "presentation/MarroEffect.h"

#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ScopedSaveStore.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// Time passes only inside Run, so between two Run calls a test can check what an effect has set by
// itself, before the next frame.
class Effects : public testing_support::WorldFixture {
protected:

    // The RectTransform is added here, so tests may fetch it without a null check; without a
    // parent, a null transform goes to CreateGameObject.
    GameObject& Widget(const char* name, GameObject* parent = nullptr) {
        GameObject& o = world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        o.AddComponent<RectTransform>();
        return o;
    }
    // Runs frames of dt seconds for the given time.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // The small tolerance stops rounding in the summed t from adding a frame: Run(1/60) is one
        // frame, since t is 0 and then already 1/60. The clock moves before the frame, so that
        // frame sees the new time.
        for (float t = 0; t < seconds - 1e-5f; t += dt) {
            clock.Advance(dt);
            world.RunFrame();
        }
    }
    static float ScaleX(GameObject& o) { return o.GetTransform().LocalScale().x; }
};

}  // namespace

TEST_F(Effects, ClickWaitStartsAtOnceAndDiesWithTheButton) {
    GameObject& button = Widget("ButtonStart");
    int after = 0;
    // The wait is 0, so the callback is due in the very first frame.
    MarroEffect::ClickButton(button, [&] { ++after; }, 0.0f);
    Run(1.0f / 60);
    EXPECT_EQ(after, 1);                 // did not wait for the bounce
    EXPECT_GT(ScaleX(button), 1.0f);     // which is still going on
    Run(0.3f);
    EXPECT_NEAR(ScaleX(button), 1.0f, 1e-4);  // two yoyo halves: back to 1

    GameObject& doomed = Widget("ButtonClose");
    MarroEffect::ClickButton(doomed, [&] { ++after; }, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    Run(0.05f);
    // Destroyed 0.05 s in, while its callback is still pending.
    world.Destroy(doomed);
    Run(0.5f);
    // The counter is shared with the first button, whose click made it 1; a 2 would mean that the
    // destroyed button's callback had run.
    EXPECT_EQ(after, 1);
}

TEST_F(Effects, DialogClosedAndShownAgainStartsFromNothingAndEndsWhole) {
    GameObject& canvas = Widget("CanvasDialog");
    canvas.AddComponent<Canvas>();
    GameObject& bg = Widget("ImageBG", &canvas);
    Image& dimmer = bg.AddComponent<Image>();
    // An alpha other than 1 tells putting the old value back from merely making the picture
    // opaque.
    dimmer.color = Color(0, 0, 0, 0.8f);
    GameObject& panel = Widget("ImageDialog", &bg);
    panel.AddComponent<Image>();

    int closed = 0, shown = 0;
    // Closing comes first, so that the opening below starts from whatever the closing left behind.
    MarroEffect::CloseDialog(canvas, panel, &bg, [&] { ++closed; }, 0.2f);
    Run(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(panel), 1.0f);  // put back for the next opening
    EXPECT_FLOAT_EQ(dimmer.color.a, 0.8f);

    MarroEffect::ShowDialog(canvas, panel, &bg, 1.0f, false, [&] { ++shown; }, 0.2f);
    // No frame has run since the call: the start state must be set inside ShowDialog, or the whole
    // panel could flash up for a frame before it grows.
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(panel), 0.0f);
    EXPECT_FLOAT_EQ(dimmer.color.a, 0.0f);
    Run(0.1f);
    EXPECT_GT(ScaleX(panel), 0.0f);
    EXPECT_LT(ScaleX(panel), 1.0f);
    // 0.3 s in all, past the 0.2 s of the opening.
    Run(0.2f);
    EXPECT_NEAR(ScaleX(panel), 1.0f, 1e-4);
    EXPECT_NEAR(dimmer.color.a, 0.8f, 1e-4);
    EXPECT_EQ(shown, 1);
}

TEST_F(Effects, ShowDialogHoldsItsScrollViewAtTheGivenPositionWhileItGrows) {
    GameObject& canvas = Widget("CanvasQuest");
    GameObject& panel = Widget("ImageDialog", &canvas);
    GameObject& view = Widget("ScrollView", &panel);
    // The view is 300 high and its content 900, which leaves 600 to scroll; without that room a
    // position of 0.3 would mean nothing.
    view.GetComponent<RectTransform>()->sizeDelta = {400, 300};
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Widget("Content", &view);
    auto& rect = *content.GetComponent<RectTransform>();
    rect.sizeDelta = {400, 900};
    scroll.content = &rect;
    int playerListener = 0;
    // Added before the dialog opens, so its count staying at 0 shows that opening drops listeners
    // already there.
    scroll.onValueChanged.AddListener([&](Vector2) { ++playerListener; });

    MarroEffect::ShowDialog(canvas, panel, nullptr, 1.0f, true, {}, 0.2f);
    EXPECT_EQ(MarroEffect::ScrollTargetOf(world).targetScrollRect.Get(), &scroll);
    scroll.SetVerticalNormalizedPosition(0.3f);  // something moves it: it snaps back
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(playerListener, 0);  // run-time listeners were removed
    rect.sizeDelta.y = 1200;       // fixed content: its offsets come back afterwards
    Run(0.25f);
    EXPECT_EQ(MarroEffect::ScrollTargetOf(world).targetScrollRect.Get(), nullptr);
    // The effect's own listener goes too, and the one removed at the start is not put back.
    EXPECT_EQ(scroll.onValueChanged.ListenerCount(), 0u);
    // Back to the height it had when the dialog opened, not the 1200 set while it grew.
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, 900);
}

TEST_F(Effects, FlashingCountsFlashesByRoundingUpAndEndsHidden) {
    struct Case {
        float interval, seconds;
        int flashes;
    };
    // 3.0 / 0.5 gives 6 flashes exactly; 1.2 / 0.5 is 2.4 and rounds up to 3, so the second case
    // lasts 1.5 s rather than the 1.2 s asked for.
    for (const Case c : {Case{0.5f, 3.0f, 6}, Case{0.5f, 1.2f, 3}}) {
        SCOPED_TRACE(c.seconds);
        GameObject& sign = Widget("ImageShiftChangeResult");
        Image& image = sign.AddComponent<Image>();
        int after = 0;
        MarroEffect::Flashing(sign, c.interval, c.seconds, [&] { ++after; }, 0.0f);
        EXPECT_TRUE(sign.ActiveSelf());
        int flashes = 0;
        bool lit = false;
        // Twenty frames to an interval, fine enough to catch both the bright and the dark end of
        // each flash.
        const float dt = c.interval / 20;
        for (float t = 0; t < c.flashes * c.interval + 0.2f; t += dt) {
            clock.Advance(dt);
            world.RunFrame();
            // Two thresholds keep one flash from counting twice: after rising above 0.9 the alpha
            // must drop below 0.1 before the next can count, and values in between change nothing.
            if (!lit && image.color.a > 0.9f) {
                ++flashes;
                lit = true;
            } else if (image.color.a < 0.1f) {
                lit = false;
            }
        }
        EXPECT_EQ(flashes, c.flashes);
        EXPECT_FALSE(sign.ActiveSelf());
        EXPECT_EQ(after, 1);
    }
}

TEST_F(Effects, ScaleDownLeavesTheObjectInactiveAtScaleOne) {
    GameObject& logo = Widget("ImageLogo");
    int after = 0;
    MarroEffect::ScaleDown(logo, 0.2f, [&] { ++after; });
    Run(0.1f);
    EXPECT_LT(ScaleX(logo), 1.0f);
    // The scaling ends in this stretch; scale one is then restored on the inactive object, so it
    // has its full size when next activated.
    Run(0.2f);
    EXPECT_FALSE(logo.ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(logo), 1.0f);
    EXPECT_EQ(after, 1);
}

TEST_F(Effects, UnscaledEffectsRunWhileTheGameIsPausedAndScaledOnesWait) {
    GameObject& bouncing = Widget("ImageArrow");
    GameObject& growing = Widget("ImageTutorial");
    GameObject& shrinking = Widget("ImageHint");
    MarroEffect::BoundLoop(bouncing, MarroEffect::OBJECT_BOUND_HEIGHT, MarroEffect::OBJECT_BOUND_SEC);
    MarroEffect::ScaleUp(growing, 0.2f, {});
    MarroEffect::ScaleDown(shrinking, 0.2f, {});
    // Paused only after all three effects have started, so this tests running effects, not just
    // new ones.
    world.GetClock().SetTimeScale(0.0f);
    Run(0.3f);  // a half cycle of the bounce
    EXPECT_NEAR(bouncing.GetTransform().LocalPosition().y, -MarroEffect::OBJECT_BOUND_HEIGHT, 0.01);
    EXPECT_NEAR(ScaleX(growing), 1.0f, 1e-3);
    // Exactly 1, not nearly: ScaleDown follows the scaled clock, so it has not moved at all and
    // has not switched its object off.
    EXPECT_FLOAT_EQ(ScaleX(shrinking), 1.0f);
    EXPECT_TRUE(shrinking.ActiveSelf());
    Run(0.3f);  // and back
    EXPECT_NEAR(bouncing.GetTransform().LocalPosition().y, 0.0f, 0.01);
}

TEST_F(Effects, TextOrImageEffectsRefuseOtherObjectsAndRestoreWhatTheyFade) {
    GameObject& empty = Widget("Empty");
    // Caught by hand because the message is checked as well as the type.
    try {
        MarroEffect::ScaleUpFadeOut(empty, 0.5f, 1.2f, 0.2f);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ScaleUpFadeOut is Text or Image Only");
    }
    EXPECT_THROW(MarroEffect::ScaleDownFadeInOut(empty, 0.3f, 3.0f, {}, 0.0f), std::invalid_argument);
    EXPECT_THROW(MarroEffect::FadeIn(empty, 0.5f, {}, 0.0f), std::invalid_argument);
    // A refused call must throw before it starts a tween, or an object without a picture would be
    // left half animated.
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);

    GameObject& count = Widget("ImageCountDown");
    Image& image = count.AddComponent<Image>();
    // Uneven channels, so that a restore to plain white would fail the last colour check.
    image.color = Color(1, 0.5f, 0, 1);
    MarroEffect::ScaleUpFadeOut(count, 0.5f, 0.2f, 0.2f);
    // The zoom ends at 0.5 s and the wait at 0.7 s, so at 0.6 s the picture stands at full size;
    // the 0.2 s fade is over at 0.9 s, before the check at 1.0 s.
    Run(0.6f);
    EXPECT_NEAR(ScaleX(count), 1.0f, 1e-4);
    EXPECT_TRUE(count.ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(count.ActiveSelf());
    EXPECT_EQ(image.color, Color(1, 0.5f, 0, 1));

    GameObject& gold = Widget("TextGold");
    Text& text = gold.AddComponent<Text>();
    MarroEffect::CoutUpDownAnimationText(text, 0, 12500, MarroEffect::COUNT_UP_DOWN_SEC);
    Run(0.8f);
    EXPECT_EQ(text.text, "12,500");
}

// Reduced motion: no bounce, no loop, no zoom; what follows an effect still waits as long.
TEST_F(Effects, ReducedMotionEndsEveryTransitionAtOnceAndKeepsTheWaits) {
    testing_support::ScopedSaveStore save;
    const auto config = std::make_shared<ConfigManager>();  // the world's, held until it goes
    config->IsReducedMotion = true;
    // The lambda holds a shared pointer of its own, so the configuration outlives this test body
    // for as long as the world keeps the source.
    ConfigManager::SourceOf(world) = [config] { return config.get(); };
    GameObject& button = Widget("ButtonStart");
    int after = 0;
    MarroEffect::ClickButton(button, [&] { ++after; }, 0.2f);
    Run(1.0f / 60);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);  // no bounce
    EXPECT_EQ(after, 0);
    Run(0.2f);
    EXPECT_EQ(after, 1);                     // after the same wait

    GameObject& judgement = Widget("ImageShiftChangeResult");
    Image& picture = judgement.AddComponent<Image>();
    MarroEffect::ScaleUpFadeOut(judgement, 0.2f, 0.5f, 0.2f);
    Run(1.0f / 60);
    EXPECT_FLOAT_EQ(ScaleX(judgement), 1.0f);  // at its final size the frame after
    EXPECT_GT(picture.color.a, 0.99f);
    Run(0.6f);
    EXPECT_TRUE(judgement.ActiveSelf());       // shown as long as the zoom and the wait took
    // Now at about 0.82 s: the zoom and wait end at 0.7 s, and a fade still taking its 0.2 s would
    // have kept the object active until 0.9 s.
    Run(0.2f);
    EXPECT_FALSE(judgement.ActiveSelf());

    GameObject& arrow = Widget("ImageArrow");
    Image& arrowPicture = arrow.AddComponent<Image>();
    MarroEffect::FadeLoop(arrow, MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
    // Many frames rather than one, since a loop still running would have moved the alpha away from
    // 1 by now.
    Run(0.5f);
    EXPECT_FLOAT_EQ(arrowPicture.color.a, 1.0f);  // stays lit
}
