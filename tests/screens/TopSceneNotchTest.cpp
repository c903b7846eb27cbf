// The menu beside the banner and on a notched screen: the strip behind the banner runs along
// the bottom as tall as the banner, and the menu shrinks into the room between the wallet
// header and the banner. On a screen with covers at its top and bottom edges (simulated on the
// desktop, as the development option does) the wallet header and the story's pages come down
// below the notch, the banner's strip rises above the home indicator and every menu button
// stays between them.
#include "screens/MenuFixture.h"
#include "game/GameContext.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/AdvertisingClient.h"
#include "game/GameManager.h"
#include "screens/TopScene/TopSceneManager.h"

#include <memory>

using testing_support::MenuFixture;

namespace {

constexpr float BANNER = 90.0f;  // canvas units, as the desktop's adaptive banner at 1280 wide
constexpr float NOTCH = 88.0f, HOME_INDICATOR = 68.0f;  // pixels of a 1280 × 720 screen

class BannerOnly : public AdvertisingClient {
public:
    void BannerVisible(bool) override {}
    float GetBannerHeight() const override { return BANNER; }
    bool InterstitialAdShow() override { return false; }
    void RewardVideoAdShow() override {}
    void SetDelegateRewardAdRewarded(Callback) override {}
    void SetDelegateRewardAdClose(Callback) override {}
    void SetDelegateRewardAdLoadFailed(Callback) override {}
};

class MenuBesideTheBanner : public MenuFixture {
protected:
    void SetUp() override { GameContext::Of(World()).UseAdvertising(std::make_shared<BannerOnly>()); }
    void TearDown() override {
        engine::Screen::SimulateCovers(0.0f, 0.0f);
    }
    engine::RectF Rect(const std::string& path) { return Object(path).GetComponent<engine::RectTransform>()->CanvasRect(); }
    static float Bottom(const engine::RectF& r) { return r.y + r.h; }

    // Every button of the menu lies between these two heights.
    void ExpectButtonsBetween(float top, float bottom) {
        for (const char* button : {"ButtonPrevStage", "ButtonNextStage", "ButtonEasy", "ButtonExpert", "ButtonConfig",
                                   "ButtonGarage", "ButtonQuest", "ButtonStartRace"}) {
            const engine::RectF r = Rect(std::string("CanvasTop/ImageBG/") + button);
            EXPECT_GE(r.y, top - 0.01f) << button;
            EXPECT_LE(Bottom(r), bottom + 0.01f) << button;
        }
    }
};

}  // namespace

TEST_F(MenuBesideTheBanner, TheStripBehindTheBannerRunsAlongTheBottomAndTheMenuShrinksAboveIt) {
    StartMenu();
    EXPECT_TRUE(IsShown(TopSceneManager::PATH_CANVAS_BANNER_BG));
    const engine::RectF strip = Rect("CanvasBannerBG/ImageBG");
    EXPECT_FLOAT_EQ(strip.y, 720.0f - BANNER);
    EXPECT_FLOAT_EQ(strip.h, BANNER);
    EXPECT_FLOAT_EQ(strip.w, 1280.0f);
    // No notch on the desktop: the header stays at the top edge, the menu fits below it.
    const engine::RectF header = Rect("PlayerInfo/ImageBG");
    EXPECT_FLOAT_EQ(header.y, 0.0f);
    EXPECT_NEAR(Bottom(Rect("CanvasTop/ImageBG")), 720.0f - BANNER, 0.01f);
    ExpectButtonsBetween(Bottom(header), 720.0f - BANNER);
}

TEST_F(MenuBesideTheBanner, OnANotchedScreenTheMenuKeepsBetweenTheCovers) {
    StartMenu();
    const float headerTop = Rect("PlayerInfo/ImageBG").y;
    const float pagesTop = Rect("StoryDialog/CanvasStory/ImageBG/Contents").y;
    const float skipTop = Rect("StoryDialog/CanvasStory/ImageBG/ButtonSkip").y;

    engine::Screen::SimulateCovers(NOTCH, HOME_INDICATOR);
    OpenMenu();
    WaitForVersionCheck();
    EXPECT_FLOAT_EQ(Rect("PlayerInfo/ImageBG").y, headerTop + NOTCH);
    EXPECT_FLOAT_EQ(Rect("StoryDialog/CanvasStory/ImageBG/Contents").y, pagesTop + NOTCH);
    // The skip button sits at the top of the story, so it leaves the notch too.
    EXPECT_FLOAT_EQ(Rect("StoryDialog/CanvasStory/ImageBG/ButtonSkip").y, skipTop + NOTCH);
    const engine::RectF strip = Rect("CanvasBannerBG/ImageBG");
    EXPECT_FLOAT_EQ(Bottom(strip), 720.0f - HOME_INDICATOR);
    EXPECT_FLOAT_EQ(strip.h, BANNER);
    const engine::RectF menu = Rect("CanvasTop/ImageBG");
    EXPECT_GE(menu.y, NOTCH);
    EXPECT_NEAR(Bottom(menu), 720.0f - HOME_INDICATOR - BANNER, 0.01f);
    ExpectButtonsBetween(Bottom(Rect("PlayerInfo/ImageBG")), 720.0f - HOME_INDICATOR - BANNER);
}
