// The race result dialog on its shipped template, over a booted game: the reward arithmetic,
// what each area shows (stars, times, the bouncing new record), the rewarded video through
// the advertising client (tripled on the next frame, nothing for a video closed early, a
// message when none loads), the offer's cut-off date, the close buttons paying once, and
// Retry refused with the usual message on a tank short of the race's gasoline.

#include "core/ConfigManager.h"
#include "game/GameContext.h"
#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/AdvertisingClient.h"
#include "progression/PlayerInfo.h"
#include "progression/RaceResult.h"
#include "progression/StageInfoListManager.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "screens/Registration/ScreenComponents.h"
#include "support/CatalogueFixtures.h"
#include "support/GameWorldFixture.h"

#include <string>

namespace {

using testing_support::GameWorldFixture;

// An advertising SDK the test plays by hand.
class ScriptedAdvertising : public AdvertisingClient {
public:
    // Counts the videos asked for. Nothing here plays by itself, so each test decides which
    // callback arrives, in what order and on which frame.
    int showCount = 0;
    // Filled through the setters below, so a test may call one only after the game has registered
    // it.
    Callback rewarded, closed, loadFailed;
    void BannerVisible(bool) override {}
    float GetBannerHeight() const override { return 0.0f; }
    bool InterstitialAdShow() override { return false; }
    void RewardVideoAdShow() override { ++showCount; }
    void SetDelegateRewardAdRewarded(Callback c) override { rewarded = std::move(c); }
    void SetDelegateRewardAdClose(Callback c) override { closed = std::move(c); }
    void SetDelegateRewardAdLoadFailed(Callback c) override { loadFailed = std::move(c); }
};

// One stage: clear rewards EASY 100, NORMAL 151, HARD 220, EXPERT 320; EASY goal time 20 s.
StageInfoListManager OneStage() {
    // The shared row carries a reward of 150. The search includes the tabs on both sides so that
    // only a whole column matches, and the replacement is five characters like the text it
    // replaces. If the row loses that column, find gives npos and replace throws, so the fixture
    // fails loudly.
    std::string row = testing_support::StageRow("S_001");
    // An odd reward makes the halving visible: 151 / 2 is 75.5 and must come out as 75, while an
    // even 150 would give 75 under any rounding.
    row.replace(row.find("\t150\t"), 5, "\t151\t");
    return StageInfoListManager("test stages", row);
}

// Builds a result against a 20 s goal. There is no flag for the goal time: that star follows from
// comparing the time with 20, so 20.0 earns it and 25.0 does not.
RaceResult Result(bool won, float time, bool perfect = false, bool noZombie = false, bool newRecord = false) {
    RaceResult result(20.0f);
    result.GoalTime = time;
    result.IsDoneStageClear = won;
    result.IsDonePerfectShift = perfect;
    result.IsDoneDefeatZombie = noZombie;
    result.IsGoalTimeNewRecord = newRecord;
    return result;
}

// A win pays the difficulty's clear reward times the stars reached, for example HARD 220 x 2 = 440
// for the clear and the tied goal time. A loss pays a flat 75 whatever the difficulty or the other
// goals, as the HARD and EASY losses show.
TEST(RaceResultRewardTest, WinsPayTheDifficultysRewardPerStarAndLossesHalfOfNormal) {
    StageInfoListManager stages = OneStage();
    const StageInfo& stage = stages.StageInfoList[0];
    struct Case {
        RaceResult result;
        Difficulty difficulty;
        int reward;
    } cases[] = {
        {Result(true, 25.0f, false, true), Difficulty::EASY, 200},   // clear and no zombie
        {Result(true, 19.0f, true, true), Difficulty::EASY, 400},    // all four goals
        {Result(true, 20.0f), Difficulty::HARD, 440},                // a tie meets the goal time
        {Result(true, 25.0f), Difficulty::EXPERT, 320},              // the clear star alone
        {Result(false, 19.0f, true, true), Difficulty::HARD, 75},    // half of NORMAL 151, rounded down
        {Result(false, 30.0f), Difficulty::EASY, 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaceResultDialogManager::GetTotalRewardGold(c.result, stage, c.difficulty), c.reward)
            << "won " << c.result.IsDoneStageClear << " time " << c.result.GoalTime;
        // The video's extra is twice the reward, so reward and extra together make the triple that
        // the dialog tests expect.
        EXPECT_EQ(RaceResultDialogManager::GetAddRewardGold(c.reward), 2 * c.reward);
    }
}

class RaceResultDialogTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        RegisterScreenComponents();
        // Menu has to be registered first: with no top scene recorded, closing the dialog goes to
        // the first registered scene. Both loaders are empty, since only the active scene's name
        // is checked.
        world.Scenes().Register("Menu", [](engine::World&) {});
        world.Scenes().Register("RaceScene", [](engine::World&) {});
        // Starting in RaceScene makes a scene change visible: the name turns to Menu after closing
        // and stays as it is after a refused retry.
        world.LoadSceneNow("RaceScene");
        game = &Boot();
    }
    // The race has merged `result` into the EASY record before it opens the dialog.
    RaceResultDialogManager& Open(const RaceResult& result) {
        // Whatever a test puts into this record, such as an older best time, must be there before
        // Open is called, because the merge on the next line works on it.
        StageProgress& progress = stages.StageInfoList[0].GetSelectStageProgress();
        progress.ReflectRaceResult(result);
        RaceResultDialogManager& dialog = RaceResultDialogManager::Open(world, result, stages.StageInfoList[0]);
        RunFor(0.3f);
        return dialog;
    }
    // The win and lose areas hold buttons of the same name, such as ButtonRewardAd, so a press has
    // to start from the right area.
    engine::GameObject& Area(RaceResultDialogManager& d, bool won) {
        return won ? *d.imageRaceResultWinArea : *d.imageRaceResultLoseArea;
    }
    static bool Shown(engine::GameObject& o) { return o.ActiveInHierarchy(); }
    // An image without a sprite gives an empty string, so a missing star fails the comparison
    // instead of dereferencing null.
    static std::string SpriteOf(engine::Image& image) { return image.sprite ? image.sprite->Path() : ""; }

    // Built anew for each test, because Open writes the result into its record.
    StageInfoListManager stages = OneStage();
    GameManager* game = nullptr;
};

// Three stars at EASY: clear, 19.5 s against 20 s, and no zombie give 3 x 100 = 300, and the video
// offers 600 more. The missing perfect shift leaves its star off.
TEST_F(RaceResultDialogTest, AWinShowsItsAreaStarsTimesAndTheCountedReward) {
    RaceResultDialogManager& dialog = Open(Result(true, 19.5f, false, true, true));
    // The win is already noted when the dialog opens, before any button is pressed.
    EXPECT_TRUE(game->IsComeBackFromWinRace);
    EXPECT_TRUE(Shown(Area(dialog, true)));
    EXPECT_FALSE(Shown(Area(dialog, false)));
    EXPECT_EQ(dialog.totalRewardGold, 300);
    EXPECT_EQ(dialog.textTotalRewardWin->text, "300");
    EXPECT_EQ(dialog.textAddRewardWin->text, "+ 600");
    EXPECT_EQ(dialog.textTimeWin->text, MarroUtil::ConvertSecToRaceTimeFormat(19.5f));
    EXPECT_EQ(dialog.textBestTimeWin->text, MarroUtil::ConvertSecToRaceTimeFormat(19.5f));
    EXPECT_EQ(dialog.textTimeTitleWin->text, TextManager::Get(TextManager::KEY::CAPTION_RECORD));
    EXPECT_EQ(SpriteOf(*dialog.imageStarStageClear), "Images/UI/icon_star_on");
    EXPECT_EQ(SpriteOf(*dialog.imageStarGoalTime), "Images/UI/icon_star_on");
    EXPECT_EQ(SpriteOf(*dialog.imageStarPerfectShift), "Images/UI/icon_star_off");
    EXPECT_EQ(SpriteOf(*dialog.imageStarDefeatZombie), "Images/UI/icon_star_on");
    // Looks for the goal time inside the text, since the label may hold other words around it.
    EXPECT_NE(dialog.textStarGoalTime->text.find(MarroUtil::ConvertSecToRaceTimeFormat(20.0f)), std::string::npos)
        << dialog.textStarGoalTime->text;
    EXPECT_TRUE(Shown(dialog.imageNewRecordWinArea->GetGameObject()));
    EXPECT_EQ(SpriteOf(*dialog.imageNewRecordWinArea), "Images/UI/Char/en_new_record");
    EXPECT_TRUE(Shown(dialog.buttonRewardAdWin->GetGameObject())) << "offered after the cut-off date";
    // The new record bounces, on real time.
    const float y0 = dialog.imageNewRecordWinArea->GetTransform().LocalPosition().y;
    RunFor(0.3f);
    EXPECT_NE(dialog.imageNewRecordWinArea->GetTransform().LocalPosition().y, y0);
}

TEST_F(RaceResultDialogTest, ALossFasterThanTheRecordShowsTheNewRecordInTheLoseArea) {
    // An older record of 21 s, set before Open merges the faster 20.5 s. The merge takes a lost
    // race's time too, which is why best time and race time read the same below.
    stages.StageInfoList[0].GetSelectStageProgress().BestGoalTime = 21.0f;
    RaceResultDialogManager& dialog = Open(Result(false, 20.5f, false, false, true));
    EXPECT_FALSE(game->IsComeBackFromWinRace);
    EXPECT_FALSE(Shown(Area(dialog, true)));
    EXPECT_TRUE(Shown(Area(dialog, false)));
    EXPECT_EQ(dialog.textTotalRewardLose->text, "75");
    EXPECT_EQ(dialog.textBestTimeLose->text, dialog.textTimeLose->text);
    EXPECT_TRUE(Shown(dialog.imageNewRecordLoseArea->GetGameObject()));
    EXPECT_EQ(dialog.buttonCloseDialogLoseArea->GetGameObject().GetTransform().Find("Text")->GetGameObject()
                  .GetComponent<engine::Text>()->text,
              TextManager::Get(TextManager::KEY::CAPTION_BACK));
}

TEST_F(RaceResultDialogTest, AWatchedVideoTriplesTheRewardOnTheNextFrameAndTheOfferGoes) {
    auto ads = std::make_shared<ScriptedAdvertising>();
    // Put in place before the dialog opens, so the dialog meets this client whenever it registers
    // its callbacks.
    GameContext::Of(world).UseAdvertising(ads);
    RaceResultDialogManager& dialog = Open(Result(true, 25.0f, false, true));  // 200
    Press(Area(dialog, true), "ButtonRewardAd");
    EXPECT_EQ(ads->showCount, 1);
    // Both callbacks only leave word that the video was earned. The total still reads 200 after
    // them and becomes 600 in the next frame.
    ads->rewarded();
    ads->closed();
    EXPECT_EQ(dialog.totalRewardGold, 200) << "not inside the advert's call";
    Frame();
    EXPECT_EQ(dialog.totalRewardGold, 600);
    EXPECT_FALSE(Shown(dialog.buttonRewardAdWin->GetGameObject()));
    EXPECT_FALSE(Shown(dialog.buttonRewardAdLose->GetGameObject()));
    EXPECT_EQ(dialog.textAddRewardWin->text, "+ 400") << "the offer's text stays as it was";
    RunFor(5.0f);  // the count runs for the reward sound's length
    EXPECT_EQ(dialog.textTotalRewardWin->text, "600");
}

TEST_F(RaceResultDialogTest, WithSoundOffTheTripledTotalShowsAtOnce) {
    auto ads = std::make_shared<ScriptedAdvertising>();
    GameContext::Of(world).UseAdvertising(ads);
    // With sound off there is no reward sound to count along with, so a single frame is enough for
    // the text to reach 3 x 100 = 300.
    game->ConfigManager->IsUseSound = false;
    RaceResultDialogManager& dialog = Open(Result(true, 25.0f));  // 100
    Press(Area(dialog, true), "ButtonRewardAd");
    ads->rewarded();
    ads->closed();
    Frame();
    EXPECT_EQ(dialog.textTotalRewardWin->text, "300");
}

TEST_F(RaceResultDialogTest, AVideoClosedBeforeItsRewardGivesNothing) {
    auto ads = std::make_shared<ScriptedAdvertising>();
    GameContext::Of(world).UseAdvertising(ads);
    RaceResultDialogManager& dialog = Open(Result(true, 25.0f));
    Press(Area(dialog, true), "ButtonRewardAd");
    // Closed without the rewarded call before it. The half second that follows leaves ample time
    // for a wrongly granted reward to show.
    ads->closed();
    RunFor(0.5f);
    EXPECT_EQ(dialog.totalRewardGold, 100);
    EXPECT_TRUE(Shown(dialog.buttonRewardAdWin->GetGameObject())) << "the player may try again";
}

TEST_F(RaceResultDialogTest, WithoutAdvertsTheVideoCannotLoadAndThePlayerIsTold) {
    // No scripted client is installed here, so the press meets the game's default advertising,
    // which reports a failed load.
    RaceResultDialogManager& dialog = Open(Result(false, 30.0f));
    Press(Area(dialog, false), "ButtonRewardAd");
    Frame();
    // An assertion that stops the test, because the next check indexes the first message box.
    ASSERT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 1);
    EXPECT_EQ(TextOf(*game->MessageBoxList().canvasList[0], MessageBoxes::PATH_TEXT),
              TextManager::Get(TextManager::KEY::MSG_TEMPLATE_FAILED_LOAD_REWARD_VIDEO));
    EXPECT_EQ(dialog.totalRewardGold, 75);
    EXPECT_TRUE(Shown(dialog.buttonRewardAdLose->GetGameObject()));
}

TEST_F(RaceResultDialogTest, UpToTheCutOffDateNoVideoIsOffered) {
    // The last second of the cut-off day, local time, so the whole day still counts as too early
    // for the offer.
    clock.SetLocalNow(*engine::DateTime::FromCalendar(2022, 1, 23, 23, 59, 59, 0, engine::DateTimeKind::Local));
    RaceResultDialogManager& dialog = Open(Result(true, 25.0f));
    EXPECT_FALSE(Shown(dialog.buttonRewardAdWin->GetGameObject()));
    EXPECT_FALSE(Shown(dialog.buttonRewardAdLose->GetGameObject()));
}

TEST_F(RaceResultDialogTest, TheCloseButtonPaysOnceAndFadesBackToTheTop) {
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 1000);
    RaceResultDialogManager& dialog = Open(Result(true, 19.0f, true, true));  // 400
    Press(Area(dialog, true), "ButtonClose");
    Press(Area(dialog, true), "ButtonClose");  // a second tap before the scene changes
    EXPECT_TRUE(dialog.IsRewardPaid());
    // The gold is saved by the press itself, before the fade: 1000 + 400. A second payment would
    // read 1800.
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, -1), 1400);
    RunFor(1.4f);  // 0.2 s of bounce, then the one-second fade out
    EXPECT_EQ(world.ActiveSceneName(), "Menu") << "no top scene yet: the first registered one";
    // Read again after the scene change, to show that leaving the dialog does not pay a second
    // time.
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, -1), 1400);
}

TEST_F(RaceResultDialogTest, RetryOnATankShortOfTheRacesGasolineIsRefusedWithTheUsualMessageAndNothingChanges) {
    const int cost = stages.StageInfoList[0].NeedStaminaCount;
    // A free race could never be refused, and cost - 1 would be negative, so the test needs a real
    // cost.
    ASSERT_GT(cost, 0);
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 1000);
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, cost - 1);
    RaceResultDialogManager& dialog = Open(Result(true, 19.0f, true, true));  // 400
    Press(Area(dialog, true), "ButtonRetry");
    Frame();
    ASSERT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 1);
    EXPECT_EQ(TextOf(*game->MessageBoxList().canvasList[0], MessageBoxes::PATH_TEXT),
              TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE));
    EXPECT_FALSE(dialog.IsRewardPaid()) << "the reward waits for Back";
    // As long as the close button needs to reach Menu, so a fade started by mistake would have
    // changed the scene by now.
    RunFor(1.4f);
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene") << "no new race";
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, -1), cost - 1);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, -1), 1000);
}

// The boundary of the refusal above: a tank equal to the cost is enough and ends at exactly 0, and
// the reward is paid in the same press.
TEST_F(RaceResultDialogTest, RetryWithExactlyTheRacesGasolinePaysTheRewardAndSpendsTheTank) {
    const int cost = stages.StageInfoList[0].NeedStaminaCount;
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 1000);
    EncryptedPrefs::SaveInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, cost);
    RaceResultDialogManager& dialog = Open(Result(true, 19.0f, true, true));  // 400
    Press(Area(dialog, true), "ButtonRetry");
    Frame();
    EXPECT_EQ(game->MessageBoxList().OpenMessageBoxCount(), 0);
    EXPECT_TRUE(dialog.IsRewardPaid());
    // The default of -1 tells a saved 0 from a missing value.
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, -1), 0);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, -1), 1400);
}

}  // namespace
