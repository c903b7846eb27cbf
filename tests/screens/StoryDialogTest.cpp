// The opening story on a real world and the shipped template: pages fade in ten seconds
// apart, a skip brings the finish page at once and the close action two seconds later, an
// unskipped story ends after 52 s, and the finish with its close action happens once.
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "screens/Story/StoryDialogManager.h"
#include "support/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

// Plays the story from its template and reads page alphas, the skip button and the music at chosen
// moments. SetUp leaves the dialog hidden, Show starts a play with a close action that raises
// closeActions, and RunFor moves time on, so the times in a test add up from Show or from the
// skip. That count tells both when a story ended and that it did not end twice.
class StoryDialogTest : public testing_support::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        story = Instantiate("Prefabs/Screens/StoryDialog").GetComponent<StoryDialogManager>();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a null story.
        ASSERT_NE(story, nullptr);
        story->CloseDialog();  // as the top scene does when it starts
    }

    void Show(bool isClose = false) {
        story->ShowDialog(BGMType::Opening, isClose, [this] { ++closeActions; });
    }

    StoryDialogManager* story = nullptr;
    // Counts over the whole test: Show does not reset it, so a second finished play brings it to
    // 2.
    int closeActions = 0;
};

TEST_F(StoryDialogTest, HiddenAtSceneStartAndCaptionedInTheDisplayLanguage) {
    EXPECT_FALSE(story->canvasStory->ActiveSelf());
    EXPECT_EQ(closeActions, 0);
    ASSERT_EQ(story->imagePageArray.size(), 5u);
    ASSERT_EQ(story->textPageArray.size(), 5u);
    EXPECT_EQ(story->textPageArray[0]->text, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_1));
    EXPECT_EQ(story->textPageArray[4]->text, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_5));
    EXPECT_EQ(story->buttonSkip->GetGameObject().GetComponentInChildren<engine::Text>(true)->text, "Skip");
}

TEST_F(StoryDialogTest, PagesFadeInTenSecondsApartAndStayUnderTheLaterOnes) {
    Show();
    EXPECT_TRUE(story->canvasStory->ActiveSelf());
    EXPECT_EQ(audio->GetCurrentBGMType(), BGMType::Opening);
    RunFor(0.5f);
    EXPECT_GT(story->imagePageArray[0]->alpha, 0.2f);
    EXPECT_LT(story->imagePageArray[0]->alpha, 0.8f);
    // 9.5 s in all, just short of the second page's start at 10 s.
    RunFor(9.0f);
    EXPECT_FLOAT_EQ(story->imagePageArray[0]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(story->imagePageArray[1]->alpha, 0.0f);
    RunFor(1.5f);  // 11 s
    EXPECT_FLOAT_EQ(story->imagePageArray[0]->alpha, 1.0f) << "earlier pages stay";
    EXPECT_FLOAT_EQ(story->imagePageArray[1]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(story->imagePageArray[2]->alpha, 0.0f);
}

TEST_F(StoryDialogTest, SkipOnTheSecondPageClosesTwoSecondsLaterWithTheMusicFadedOut) {
    Show();
    RunFor(12.0f);
    story->buttonSkip->Press();
    RunFor(0.5f);
    EXPECT_GT(story->imagePageFinish->alpha, 0.2f);
    EXPECT_LT(audio->BGMVolume(), 0.8f) << "the music fades out over the finish page's second";
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(story->imagePageFinish->alpha, 1.0f);
    EXPECT_EQ(closeActions, 0);
    RunFor(0.45f);  // 1.95 s after the press
    EXPECT_EQ(closeActions, 0);
    RunFor(0.1f);  // 2.05 s
    EXPECT_EQ(closeActions, 1);
    EXPECT_FALSE(audio->audioSourceBGM->IsPlaying()) << "no music follows the fade";
    EXPECT_TRUE(story->canvasStory->ActiveSelf()) << "isClose false keeps the last picture on screen";
    EXPECT_FLOAT_EQ(story->imagePageArray[2]->alpha, 0.0f) << "the pages stop at the skip";
}

TEST_F(StoryDialogTest, UnskippedStoryEndsAfterFiftyTwoSecondsAndOnlyOnce) {
    Show();
    // Five pages of ten seconds and the two closing seconds make 52, so the checks at 51.9 s and
    // 52.1 s bracket the end.
    RunFor(51.9f);
    EXPECT_EQ(closeActions, 0);
    EXPECT_FLOAT_EQ(story->imagePageArray[4]->alpha, 1.0f);
    RunFor(0.2f);
    EXPECT_EQ(closeActions, 1);
    story->buttonSkip->Press();  // a late press on a story that has finished
    // Far longer than the two seconds a finish takes, so a second close action set off by the late
    // press would have run by now.
    RunFor(30.0f);
    EXPECT_EQ(closeActions, 1);
}

TEST_F(StoryDialogTest, SkipPressedTwiceFinishesOnce) {
    Show();
    RunFor(3.0f);
    story->buttonSkip->Press();
    RunFor(1.0f);
    story->buttonSkip->Press();
    // Goes past the button straight to its handler, so the single finish must not rest on the
    // button being switched off.
    story->OnClickButtonSkip();
    EXPECT_FALSE(story->buttonSkip->IsInteractable());
    RunFor(10.0f);
    EXPECT_EQ(closeActions, 1);
}

TEST_F(StoryDialogTest, ClosingDialogHidesTheCanvasAndAReplayStartsOver) {
    Show(true);
    RunFor(1.0f);
    story->OnClickButtonSkip();
    RunFor(2.1f);
    EXPECT_EQ(closeActions, 1);
    EXPECT_FALSE(story->canvasStory->ActiveSelf());
    Show(true);
    // The skip left the button off and the finish page opaque; showing the dialog again has to
    // undo both.
    EXPECT_TRUE(story->buttonSkip->IsInteractable());
    EXPECT_FLOAT_EQ(story->imagePageFinish->alpha, 0.0f);
    RunFor(52.2f);
    EXPECT_EQ(closeActions, 2);
}

}  // namespace
