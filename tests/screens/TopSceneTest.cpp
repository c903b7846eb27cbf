// The menu scene as the player meets it: the first start (story saved as done before it
// plays, then the tutorial race without stamina), later starts (the cover during the version
// check, then the unlock notice of a first win), the stage carousel with its locked stages,
// the difficulty buttons, the quest badge and the race button against the gasoline left.
#include "screens/MenuFixture.h"

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/GameManager.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "screens/TopScene/TopSceneManager.h"

using testing_support::MenuFixture;

namespace {

// Ends in a slash, so a widget's name can be appended as it stands.
const std::string TOP = "CanvasTop/ImageBG/";

class TopScene : public MenuFixture {
protected:
    // An object without an Image, or an Image without a sprite, gives an empty string, so a
    // comparison fails with a readable mismatch instead of reading through null.
    std::string SpriteOf(const std::string& path) {
        const engine::Image* image = Object(path).GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->Path() : std::string();
    }
    // Records and saves the stage clear goal on EASY but leaves IsNextStageUnLock alone, so a win
    // set up here does not ask for the unlock notice by itself. An index outside the list throws
    // from at().
    void WinEasy(int stageIndex) {
        StageProgress& record = Stages().StageInfoList.at(stageIndex).GetStageProgress(Difficulty::EASY);
        record.IsDoneStageClear = true;
        record.SaveStageProgress();
    }
};

}  // namespace

// What makes this a first start is that SetUpBefore is not called between Boot and OpenMenu.
TEST_F(TopScene, FirstStartSavesTheSetUpBeforeTheStoryAndStartsTheTutorialAfterIt) {
    Boot();
    OpenMenu(1.0f);
    // The flag is in the store while the story still plays: a game killed now starts normally.
    EXPECT_TRUE(EncryptedPrefs::LoadBool(ConfigManager::PREFS_KEY_CONFIG_IS_SETUP_GAME_CONFIG, false));
    EXPECT_TRUE(IsShown("StoryDialog/CanvasStory"));
    EXPECT_FALSE(IsShown("CanvasTop/ImageInitScreen"));
    // Taken before the story is skipped, to compare with the saved value once the race has loaded.
    // It is also the default of that load, so a wallet that was never written counts as unspent
    // too.
    const int stamina = Wallet().Stamina;

    Press("StoryDialog/CanvasStory/ImageBG/ButtonSkip");
    Run(4.0f);
    EXPECT_TRUE(Game().TutorialManager->IsTutorialMode);
    EXPECT_EQ(raceSceneLoads, 1);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_STAMINA, stamina), stamina);
}

TEST_F(TopScene, LaterStartsShowTheCoverUntilTheVersionCheckAnswersAndNoStory) {
    Boot();
    SetUpBefore();
    Game().TutorialManager->IsTutorialMode = true;  // left over from the tutorial race
    // No time is run here, so the single frame after it lands between the start-up and the check's
    // answer. Running longer could let the answer in and take the cover away before it is looked
    // at.
    OpenMenu(0.0f);
    screen.NextFrame();  // the start-up runs; the check answers on a later frame
    EXPECT_TRUE(IsShown("CanvasTop/ImageInitScreen"));
    // The cover is a child of this canvas, so the whole canvas is raised while the cover shows and
    // drops back to 0 once the check has answered.
    EXPECT_EQ(Object("CanvasTop").GetComponent<engine::Canvas>()->sortingOrder, 1000);
    EXPECT_FALSE(Game().TutorialManager->IsTutorialMode);
    WaitForVersionCheck();
    EXPECT_FALSE(IsShown("CanvasTop/ImageInitScreen"));
    EXPECT_EQ(Object("CanvasTop").GetComponent<engine::Canvas>()->sortingOrder, 0);
    EXPECT_FALSE(IsShown("StoryDialog/CanvasStory"));
    EXPECT_EQ(MessageBoxText(), "");
    EXPECT_EQ(raceSceneLoads, 0);
}

TEST_F(TopScene, FirstWinOnEasyNamesTheNextStageAndTheLastStageNamesNone) {
    Boot();
    SetUpBefore();
    // The notice hangs on this flag in the selected stage's record. The selected stage is index 0,
    // shown as stage 1, so the text has to name stage 2.
    Stages().StageInfoList[0].GetStageProgress(Difficulty::EASY).IsNextStageUnLock = true;
    OpenMenu();
    WaitForVersionCheck();
    EXPECT_EQ(MessageBoxText(), "Stage 2 is now unlocked!\nPick it on the stage select.");
    CloseMessageBox();

    const int last = static_cast<int>(Stages().StageInfoList.size()) - 1;
    // Covers indices 0 to last - 1; the last stage itself stays unwon.
    for (int i = 0; i < last; ++i) WinEasy(i);
    Stages().SelectStage(last);
    // The same flag as before, now on a stage with no successor: opening the menu again must stay
    // silent rather than name a stage past the end of the list.
    Stages().StageInfoList[last].GetStageProgress(Difficulty::EASY).IsNextStageUnLock = true;
    OpenMenu();
    WaitForVersionCheck();
    EXPECT_EQ(MessageBoxText(), "");
}

TEST_F(TopScene, LockedStageShowsTheLockAndQuestionMarksButKeepsMedalsAndGoals) {
    StartMenu();
    EXPECT_FALSE(IsShown(TOP + "ButtonPrevStage"));
    Press(TOP + "ButtonNextStage");
    // The carousel moves onto a locked stage and remembers it. In memory the selection is an
    // index, in the store it is the stage's ID.
    EXPECT_EQ(Stages().GetLastSelectStageIndex(), 1);
    EXPECT_EQ(EncryptedPrefs::LoadString(StageInfoListManager::PREFS_KEY_LAST_SELECT_STAGE_ID, ""), "S_002");
    EXPECT_EQ(TextOf(TOP + "TextStageTitle"), "Stage 2");
    EXPECT_EQ(SpriteOf(TOP + "ImageStageFrame/ImageEnemy"), "Images/UI/icon_lock_stage");
    EXPECT_EQ(TextOf(TOP + "ImageStageFrame/TextWeightClass"), "???");
    EXPECT_FALSE(IsInteractable(TOP + "ButtonStartRace"));
    // Medal 05 and the dark star are the look of a goal not yet done, so a locked stage still
    // shows its four places.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SpriteOf(TOP + "ImageMedal" + std::to_string(i)), "Images/UI/icon_medal_05");
        EXPECT_EQ(SpriteOf(TOP + "ImageStar" + std::to_string(i)), "Images/UI/icon_star_off");
    }
    EXPECT_EQ(TextOf(TOP + "TextCondition0"), "Win the race");

    Press(TOP + "ButtonPrevStage");
    // The same image object serves the lock and the opponent, so going back must replace the lock
    // with the vehicle's picture.
    EXPECT_EQ(SpriteOf(TOP + "ImageStageFrame/ImageEnemy"),
              "Images/Vehicles/" + Stages().StageInfoList[0].VehicleID);
    EXPECT_TRUE(IsInteractable(TOP + "ButtonStartRace"));
    EXPECT_EQ(TextOf(TOP + "ButtonStartRace/ImageRaceCostArea/TextCost"), "x 2");
}

TEST_F(TopScene, TheCarouselStopsAtTheLastStage) {
    Boot();
    SetUpBefore();
    // The last but one stage, so a single press reaches the end: with 10 stages, index 8 moves to
    // 9.
    Stages().SelectStage(static_cast<int>(Stages().StageInfoList.size()) - 2);
    OpenMenu();
    Press(TOP + "ButtonNextStage");
    EXPECT_FALSE(IsShown(TOP + "ButtonNextStage"));
    EXPECT_TRUE(IsShown(TOP + "ButtonPrevStage"));
    // The handler is called directly to hand it a direction that the carousel does not use; it
    // must throw rather than move the selection.
    EXPECT_THROW(Top().OnClickButtonChangeStage(*Object(TOP + "ButtonPrevStage").GetComponent<engine::Button>(),
                                                MoveDirection::UP),
                 std::invalid_argument);
}

TEST_F(TopScene, DifficultyButtonsMaskAllButTheSelectedAndLockTheUnwon) {
    Boot();
    SetUpBefore();
    // One EASY win opens NORMAL, while HARD stays locked because NORMAL is unwon. Mask and lock
    // are independent: NORMAL is masked for not being selected, yet has no lock.
    WinEasy(0);
    OpenMenu();
    EXPECT_FALSE(IsShown(TOP + "ButtonEasy/ImageMask"));
    EXPECT_TRUE(IsShown(TOP + "ButtonNormal/ImageMask"));
    EXPECT_FALSE(IsShown(TOP + "ButtonNormal/ImageLock"));
    EXPECT_TRUE(IsShown(TOP + "ButtonHard/ImageLock"));
    EXPECT_FALSE(IsInteractable(TOP + "ButtonHard"));
    EXPECT_FALSE(IsShown(TOP + "ButtonEasy/ImageLock"));
    EXPECT_EQ(SpriteOf(TOP + "ImageMedal0"), "Images/UI/icon_medal_04");  // one goal done: blue
    EXPECT_EQ(SpriteOf(TOP + "ImageStar0"), "Images/UI/icon_star_on");

    Press(TOP + "ButtonNormal");
    EXPECT_EQ(Stages().StageInfoList[0].LastSelectDifficulty, Difficulty::NORMAL);
    // The choice is saved under a key of the stage's own. The default of -1 makes a missing entry
    // fail instead of passing for a difficulty.
    EXPECT_EQ(EncryptedPrefs::LoadInt(Stages().StageInfoList[0].DifficultyPrefsKey(), -1), 1);
    EXPECT_TRUE(IsShown(TOP + "ButtonEasy/ImageMask"));
    EXPECT_FALSE(IsShown(TOP + "ButtonNormal/ImageMask"));
    EXPECT_EQ(SpriteOf(TOP + "ImageStar0"), "Images/UI/icon_star_off");  // NORMAL's own goals
    Press(TOP + "ButtonHard");  // locked: nothing happens
    EXPECT_EQ(Stages().StageInfoList[0].LastSelectDifficulty, Difficulty::NORMAL);
}

TEST_F(TopScene, QuestBadgeIsHiddenAtZeroAndCountsCollectableGoals) {
    StartMenu();
    EXPECT_FALSE(IsShown(TOP + "ButtonQuest/ImageBadge"));

    StageProgress& record = Stages().StageInfoList[0].GetStageProgress(Difficulty::EASY);
    // Two goals of one record are done, so the badge must read 2: it counts goals, not stages.
    record.IsDoneStageClear = record.IsDoneDefeatZombie = true;
    record.SaveStageProgress();
    Top().RefreshQuestBadge();
    EXPECT_TRUE(IsShown(TOP + "ButtonQuest/ImageBadge"));
    EXPECT_EQ(TextOf(TOP + "ButtonQuest/ImageBadge/Text"), "2");
}

TEST_F(TopScene, RaceButtonOpensTheGarageOnlyWithGasolineForTheStage) {
    StartMenu();
    Stages().StageInfoList[0].NeedStaminaCount = 5;
    struct Case {
        int stamina;
        bool garageOpens;
    } const cases[] = {{4, false}, {5, true}};
    // The refused case must come first, since the garage opened by the other one stays open.
    // Stamina 4 is one short of the cost of 5, and 5 is exactly enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        // Spends the difference to reach the wanted amount. In the second round the wallet holds
        // 4, so the call passes 4 - 5 = -1 and gives one point back.
        Wallet().UseStamina(Wallet().Stamina - c.stamina);  // the next point is 15 minutes away
        Press(TOP + "ButtonStartRace");
        Run(0.5f);
        EXPECT_EQ(IsShown("CanvasGarageDialog"), c.garageOpens);
        EXPECT_EQ(MessageBoxText(), c.garageOpens ? "" : TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE));
        EXPECT_EQ(Wallet().Stamina, c.stamina);  // nothing is spent before the garage's race button
        // A box left open would still show its text in the next round, which expects none.
        if (!c.garageOpens) CloseMessageBox();
    }
}

TEST_F(TopScene, OptionButtonOpensTheOptionsOverTheMenu) {
    StartMenu();
    EXPECT_FALSE(IsShown("OptionDialog/CanvasOptionDialog"));
    Press(TOP + "ButtonConfig");
    Run(0.5f);
    EXPECT_TRUE(IsShown("OptionDialog/CanvasOptionDialog"));
}

TEST_F(TopScene, ASettledQuestListLaysNothingOutAgain) {
    StartMenu();
    WaitForVersionCheck();
    // Sums the running counters of the enabled layout groups. They are not reset, so the test
    // compares two readings.
    auto rebuilds = [this] {
        std::uint64_t n = 0;
        for (const engine::LayoutGroup* g : World().Enabled<engine::LayoutGroup>().All()) n += g->RebuildCount();
        return n;
    };
    Press(TOP + "ButtonQuest");  // the quest list: rows in a layout group
    Run(2.0f);                   // popped up and settled
    // Without a layout group both sums would be 0 and the final comparison would pass without
    // testing anything; the check for more than 0 below likewise proves that the counters move.
    ASSERT_FALSE(World().Enabled<engine::LayoutGroup>().All().empty());
    const std::uint64_t settled = rebuilds();
    EXPECT_GT(settled, 0u);
    Run(1.0f);
    EXPECT_EQ(rebuilds(), settled) << "a second of unchanged frames";
}
