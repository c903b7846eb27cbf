// Titles built from the language table: stage names, goal texts and vehicle names.

#include <gtest/gtest.h>

#include "progression/StageInfoListManager.h"
#include "support/CatalogueFixtures.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// Checks that stage and goal texts come out with their values filled in, and that a name held in
// seven languages answers with the right one. The first test initialises the text table before it
// asks for a title, because titles are assembled from table entries. The second needs no table,
// since the name object carries its own texts.
TEST(LocalisedTitles, StageAndGoalTexts) {
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    StageInfoListManager list("stage_list", testing_support::StageRow("S_001") + testing_support::StageRow("S_002"));
    list.StageInfoList[1].No = "3";
    const std::string title = list.StageInfoList[1].GetStageTitle();
    EXPECT_NE(title.find('3'), std::string::npos) << title;
    EXPECT_EQ(title.find("#NUMBER#"), std::string::npos) << title;
    // With nothing selected the first stage counts as the selected one, so the next title is that
    // of index 1. Once the last stage is selected there is no next one, and the title is empty
    // instead of an error.
    EXPECT_EQ(list.GetNextStageTitleOfLastSelectedStage(), title);
    list.LastSelectStageID = "S_002";
    EXPECT_EQ(list.GetNextStageTitleOfLastSelectedStage(), "");

    const StageProgress& easy = list.StageInfoList[0].GetStageProgress(Difficulty::EASY);
    const std::string goal = easy.GetProgressTitle(StageProgressType::GOAL_TIME);
    EXPECT_NE(goal.find(MarroUtil::ConvertSecToRaceTimeFormat(20.0f)), std::string::npos) << goal;
    EXPECT_EQ(easy.GetDifficultyTitle(), TextManager::Get(TextManager::KEY::CAPTION_DIFFICULTY_EASY));
}

TEST(LocalisedTitles, VehicleNameFollowsTheLanguage) {
    // Each text is different, so two swapped fields would show. The third field answers for
    // simplified Chinese and the fourth for traditional, and the undefined value 42 falls back to
    // English.
    MultiLanguageString n{"en", "ja", "kan", "han", "kr", "pt", "ru"};
    const std::pair<TextManager::LANGUAGE, const char*> cases[] = {
        {TextManager::LANGUAGE::JAPANESE, "ja"},           {TextManager::LANGUAGE::ENGLISH, "en"},
        {TextManager::LANGUAGE::KOREAN, "kr"},             {TextManager::LANGUAGE::CHINESE_TRANDITIONAL, "han"},
        {TextManager::LANGUAGE::CHINESE_SIMPLIFIED, "kan"}, {TextManager::LANGUAGE::PORTUGUESE, "pt"},
        {TextManager::LANGUAGE::RUSSIAN, "ru"},            {static_cast<TextManager::LANGUAGE>(42), "en"},
    };
    for (auto [language, text] : cases) EXPECT_EQ(n.Get(language), text);
}

}  // namespace
