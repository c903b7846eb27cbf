// The full-screen house advertisement: when its close button is offered, what closing it
// reports, and that it is gone after.

#include "ads/FullScreenAdOverlay.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "support/WorldFixture.h"

#include <optional>

namespace {

using ads_sdk::AdFormat;

class FullScreenAdOverlayTest : public testing_support::WorldFixture {
protected:
    // The callback checks that nothing was reported before it stores the result, so a second
    // report fails the test instead of quietly replacing the first.
    FullScreenAdOverlay& Open(AdFormat format) {
        return FullScreenAdOverlay::Show(world, format, [this](bool playedToEnd) {
            EXPECT_FALSE(reported.has_value()) << "reported twice";
            reported = playedToEnd;
        });
    }
    // Looks the button up by its path and finds it while it is inactive too, which lets the tests
    // tell a hidden button from a missing one.
    engine::GameObject* CloseButton(FullScreenAdOverlay& overlay) {
        engine::Transform* found = overlay.GetGameObject().GetTransform().Find(FullScreenAdOverlay::PATH_BUTTON_CLOSE);
        return found ? &found->GetGameObject() : nullptr;
    }
    // Fires the click event directly without asking whether the button is shown, so a test has to
    // check ActiveSelf() itself.
    void PressClose(FullScreenAdOverlay& overlay) {
        CloseButton(overlay)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    std::optional<bool> reported;
};

TEST_F(FullScreenAdOverlayTest, AnInterstitialOffersItsCloseButtonOnlyAfterItsCountdown) {
    FullScreenAdOverlay& overlay = Open(AdFormat::Interstitial);
    Frame();
    ASSERT_NE(CloseButton(overlay), nullptr);
    EXPECT_FALSE(CloseButton(overlay)->ActiveSelf());
    // Stops half a second short of the countdown; the 0.6 seconds that follow carry it past the
    // end.
    RunFor(FullScreenAdOverlay::INTERSTITIAL_SEC - 0.5f);
    EXPECT_FALSE(CloseButton(overlay)->ActiveSelf());
    RunFor(0.6f);
    ASSERT_TRUE(CloseButton(overlay)->ActiveSelf());
    PressClose(overlay);
    PressClose(overlay);  // a second press in the same frame closes nothing more
    Frame();
    EXPECT_EQ(reported, std::optional<bool>(true));
    EXPECT_EQ(world.FindObjectOfType<FullScreenAdOverlay>(), nullptr);
}

TEST_F(FullScreenAdOverlayTest, ARewardedVideoCountsAsWatchedOnlyWhenClosedAfterItsEnd) {
    for (const float watched : {2.0f, FullScreenAdOverlay::REWARD_VIDEO_SEC - 0.1f, FullScreenAdOverlay::REWARD_VIDEO_SEC + 0.1f}) {
        SCOPED_TRACE(watched);
        // Each round needs an empty result, since the callback treats a value left from the last
        // round as a double report.
        reported.reset();
        FullScreenAdOverlay& overlay = Open(AdFormat::RewardedVideo);
        Frame();
        EXPECT_TRUE(CloseButton(overlay)->ActiveSelf());  // the player may leave at any moment
        // The Frame() above already played one frame of the video, so it is taken off to make the
        // total equal to watched.
        RunFor(watched - FRAME);
        PressClose(overlay);
        Frame();
        EXPECT_EQ(reported, std::optional<bool>(watched > FullScreenAdOverlay::REWARD_VIDEO_SEC));
    }
}

}  // namespace
