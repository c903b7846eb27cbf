// The quest list as the player uses it: a fresh game lists the sixteen goals of the one
// playable stage, none collectable; a done goal pays its gold once, shows its received look
// until the list is opened again, and the badge follows when the list closes.
#include "screens/MenuFixture.h"

#include "core/EncryptedPrefs.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "screens/Quest/QuestDialogManager.h"

using testing_support::MenuFixture;

namespace {

const std::string TOP = "CanvasTop/ImageBG/";
const std::string DIALOG = "CanvasQuestDialog/ImageBG/ImageDialog/";

class Quests : public MenuFixture {
protected:
    QuestDialogManager& Dialog() { return *World().FindObjectOfType<QuestDialogManager>(true); }
    void Open() {
        Press(TOP + "ButtonQuest");
        Run(0.5f);
    }
    void Close() {
        Press(DIALOG + "ButtonClose");
        Run(0.5f);
    }
    // The rows on screen, in order.
    std::vector<const QuestItemInfo*> ShownRows() {
        std::vector<const QuestItemInfo*> rows;
        for (const QuestItemInfo& item : Dialog().QuestItems())
            if (item.QuestItem && item.QuestItem->ActiveInHierarchy()) rows.push_back(&item);
        return rows;
    }
    std::string RowPath(const QuestItemInfo& item) {
        return DIALOG + "Scroll View/Viewport/Content/" + item.QuestItem->Name();
    }
};

}  // namespace

TEST_F(Quests, FreshGameListsTheSixteenGoalsOfThePlayableStageNoneCollectable) {
    StartMenu();
    Open();
    const auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 16u);
    for (const QuestItemInfo* row : rows) {
        EXPECT_EQ(row->StageListIndex, 0);
        EXPECT_FALSE(IsInteractable(RowPath(*row) + "/ButtonGetQuestReward"));
        EXPECT_TRUE(IsShown(RowPath(*row) + "/ButtonGetQuestReward/ImageRewardUnreceivedArea"));
    }
    EXPECT_EQ(TextOf(RowPath(*rows[1]) + "/TextQuestTitle"), "Stage 1 Easy");
    EXPECT_EQ(TextOf(RowPath(*rows[0]) + "/TextQuestContent"), "Win the race");
    const int gold = Stages().StageInfoList[0].GetStageProgress(Difficulty::EASY).RewardGoldStageClear;
    EXPECT_EQ(TextOf(RowPath(*rows[0]) + "/ButtonGetQuestReward/ImageRewardUnreceivedArea/TextRewardContent"),
              "x " + std::to_string(gold));
    // Rows of every stage exist; a locked stage's rows wait hidden.
    EXPECT_EQ(Dialog().QuestItems().size(), 16u * Stages().StageInfoList.size());
}

TEST_F(Quests, ADoneGoalPaysOnceAndDropsOutWhenTheListOpensAgain) {
    Boot();
    SetUpBefore();
    StageProgress& record = Stages().StageInfoList[0].GetStageProgress(Difficulty::EASY);
    record.IsDoneStageClear = record.IsDoneDefeatZombie = true;
    record.SaveStageProgress();
    OpenMenu();
    EXPECT_EQ(TextOf(TOP + "ButtonQuest/ImageBadge/Text"), "2");
    Open();
    auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 32u);  // stage 2 is open now
    const std::string clear = RowPath(*rows[0]) + "/ButtonGetQuestReward";
    EXPECT_TRUE(IsInteractable(clear));
    EXPECT_FALSE(IsInteractable(RowPath(*rows[1]) + "/ButtonGetQuestReward"));
    EXPECT_TRUE(IsInteractable(RowPath(*rows[3]) + "/ButtonGetQuestReward"));

    const int before = Wallet().Gold;
    Press(clear);
    Dialog().OnClickButtonGetReward(*Object(clear).GetComponent<engine::Button>(), 0, Difficulty::EASY,
                                    StageProgressType::STAGE_CLEAR);  // a second press: nothing
    EXPECT_EQ(Wallet().Gold, before + record.RewardGoldStageClear);
    EXPECT_EQ(EncryptedPrefs::LoadInt(PlayerInfo::PREFS_KEY_PLAYER_GOLD, 0), before + record.RewardGoldStageClear);
    EXPECT_TRUE(EncryptedPrefs::LoadBool(record.PrefsKey(StageProgress::PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_STAGE_CLEAR), false));
    EXPECT_FALSE(IsInteractable(clear));
    EXPECT_TRUE(IsShown(clear + "/ImageRewardReceivedArea"));
    EXPECT_FALSE(IsShown(clear + "/ImageRewardUnreceivedArea"));
    EXPECT_EQ(TextOf(clear + "/ImageRewardReceivedArea/TextReceivedTitle"), TextManager::Get(TextManager::KEY::CAPTION_DONE));

    Close();
    EXPECT_EQ(TextOf(TOP + "ButtonQuest/ImageBadge/Text"), "1");
    Open();
    EXPECT_EQ(ShownRows().size(), 31u);
    EXPECT_EQ(ShownRows()[0]->StageProgressType, StageProgressType::GOAL_TIME);

    // The next start of the menu builds the list without the collected goal.
    OpenMenu();
    Open();
    EXPECT_EQ(ShownRows().size(), 31u);
}
