// The fitting check with the game's own data on screen: the menu booted in each of the seven
// languages, every stage of the carousel, every car of the garage, the quests, options and
// credits, the desktop's rating card, and at each step every text shown must stay inside its box (stage titles, car
// names, goal texts and prices are only known once the game runs); and the texts that must
// line up with each other do.
#include "screens/MenuFixture.h"

#include "ads/AppReviewManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

std::string LanguageTag(const ::testing::TestParamInfo<TextManager::LANGUAGE>& info) {
    static const char* const TAGS[] = {"ja", "en", "kr", "han", "kan", "pt", "ru"};
    return TAGS[static_cast<int>(info.param)];
}

class TextFitInPlay : public testing_support::MenuFixture,
                      public ::testing::WithParamInterface<TextManager::LANGUAGE> {
protected:
    // Every shown text that does not fit, once each.
    void Check(const std::string& where) {
        for (engine::Text* text : World().FindObjectsOfType<engine::Text>()) {
            if (text->text.empty() || text->Fits()) continue;
            const std::string problem = where + ": \"" + PathOf(text->GetGameObject()) + "\" (" +
                                        std::to_string(static_cast<int>(text->Rect()->Size().x)) + " x " +
                                        std::to_string(static_cast<int>(text->Rect()->Size().y)) + "): " + text->text;
            if (reported.insert(problem).second) problems.push_back(problem);
        }
    }
    void Step(const std::string& button, const std::string& where) {
        Press(button);
        Run(0.3f);  // the pop-up or the carousel's scale-up is over
        Check(where);
    }

    std::set<std::string> reported;
    std::vector<std::string> problems;
};

TEST_P(TextFitInPlay, EveryShownTextFits) {
    StartMenu(GetParam());
    Run(0.5f);
    Check("menu");
    for (int stage = 1; stage < 10; ++stage) Step("CanvasTop/ImageBG/ButtonNextStage", "stage " + std::to_string(stage + 1));
    Step("CanvasTop/ImageBG/ButtonGarage", "garage");
    for (int car = 1; car < 8; ++car) Step("CanvasGarageDialog/ImageBG/ImageDialog/ButtonNextVehicle", "garage car " + std::to_string(car + 1));
    Step("CanvasGarageDialog/ImageBG/ImageDialog/ButtonClose", "garage closed");
    Step("CanvasTop/ImageBG/ButtonQuest", "quests");
    Step("CanvasQuestDialog/ImageBG/ImageDialog/ButtonClose", "quests closed");
    Step("CanvasTop/ImageBG/ButtonConfig", "options");
    Step("OptionDialog/CanvasOptionDialog/ImageBG/ImageDialog/ButtonCredit", "credits");
    review_sdk::ReviewCard::Show(World(), AppReviewManager::CardTexts(), {});
    Run(0.1f);
    Check("rating card");
    std::string listed;
    for (const std::string& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << listed;
}

// The garage explains its five parameters in two columns, names and descriptions, one a line:
// a description that wraps onto a second line puts every one below it beside the wrong name.
TEST_P(TextFitInPlay, GarageDescriptionsStayBesideTheirParameterNames) {
    StartMenu(GetParam());
    Run(0.5f);
    Press("CanvasTop/ImageBG/ButtonGarage");
    Run(0.3f);
    const std::string frame = "CanvasGarageDialog/ImageBG/ImageDialog/ImageParameterDescriptionFrame/";
    auto& names = *Object(frame + "TextVehicleParameterDescriptionTitle").GetComponent<engine::Text>();
    auto& descriptions = *Object(frame + "TextVehicleParameterDescriptionContent").GetComponent<engine::Text>();
    EXPECT_EQ(names.Lines().size(), 5u) << names.text;
    EXPECT_EQ(descriptions.Lines().size(), 5u) << descriptions.text;
    EXPECT_EQ(names.DrawnFontSize(), descriptions.DrawnFontSize()) << "rows of one height on both sides";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitInPlay,
                         ::testing::Values(TextManager::LANGUAGE::JAPANESE, TextManager::LANGUAGE::ENGLISH,
                                           TextManager::LANGUAGE::KOREAN, TextManager::LANGUAGE::CHINESE_TRANDITIONAL,
                                           TextManager::LANGUAGE::CHINESE_SIMPLIFIED, TextManager::LANGUAGE::PORTUGUESE,
                                           TextManager::LANGUAGE::RUSSIAN),
                         LanguageTag);

}  // namespace
