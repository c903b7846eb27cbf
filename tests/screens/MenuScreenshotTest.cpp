// The menu drawn headless in English, Japanese and Russian: the top scene, the garage in
// both modes and the quest list, each written to the build folder for a look
// ("menu_top_en.png", "menu_garage_ja.png", …) and checked for what must be on screen:
// every picture found, the dialogs over a dimmed screen, texts in the chosen language.
#include "screens/MenuFixture.h"

#include "engine/ui/Sprite.h"
#include "support/PixelRegion.h"

using testing_support::MenuFixture;

namespace {

using testing_support::Region;
using Average = testing_support::RegionAverage;

struct Language {
    TextManager::LANGUAGE language;
    const char* tag;
};

class MenuScreenshots : public MenuFixture, public ::testing::WithParamInterface<Language> {};

}  // namespace

TEST_P(MenuScreenshots, TopGarageAndQuestsAreDrawnInTheLanguage) {
    const Language lang = GetParam();
    Boot(lang.language);
    SetUpBefore();
    OpenMenu(1.0f);
    WaitForVersionCheck();
    const engine::PixelBuffer top = Screenshot(std::string("menu_top_") + lang.tag + ".png");
    EXPECT_TRUE(engine::Sprite::MissingPaths().empty()) << engine::Sprite::MissingPaths().front();
    EXPECT_EQ(TextOf("CanvasTop/ImageBG/ButtonGarage/Text"), TextManager::Get(TextManager::KEY::CAPTION_GARAGE));
    const Average raceButton = Region(top, 1000, 620, 60, 20);  // the red race button
    EXPECT_GT(raceButton.r, raceButton.g + 60);

    Press("CanvasTop/ImageBG/ButtonGarage");
    Run(0.6f);
    const engine::PixelBuffer garage = Screenshot(std::string("menu_garage_") + lang.tag + ".png");
    EXPECT_EQ(TextOf("CanvasGarageDialog/ImageBG/ImageDialog/TextDialogTitle"),
              TextManager::Get(TextManager::KEY::CAPTION_GARAGE));
    EXPECT_LT(Region(garage, 0, 700, 20, 20).Sum(), Region(top, 0, 700, 20, 20).Sum() * 0.6f + 1);  // dimmed edge
    Press("CanvasGarageDialog/ImageBG/ImageDialog/ButtonClose");
    Run(0.6f);
    EXPECT_FALSE(IsShown("CanvasGarageDialog"));

    Press("CanvasTop/ImageBG/ButtonStartRace");
    Run(0.6f);
    Screenshot(std::string("menu_garage_select_") + lang.tag + ".png");
    EXPECT_EQ(TextOf("CanvasGarageDialog/ImageBG/ImageDialog/TextDialogTitle"),
              TextManager::Get(TextManager::KEY::CAPTION_SELECT_VEHICLE));
    Press("CanvasGarageDialog/ImageBG/ImageDialog/ButtonClose");
    Run(0.6f);

    Press("CanvasTop/ImageBG/ButtonQuest");
    Run(0.6f);
    Screenshot(std::string("menu_quest_") + lang.tag + ".png");
    EXPECT_TRUE(IsShown("CanvasQuestDialog"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshots,
                         ::testing::Values(Language{TextManager::LANGUAGE::ENGLISH, "en"},
                                           Language{TextManager::LANGUAGE::JAPANESE, "ja"},
                                           Language{TextManager::LANGUAGE::RUSSIAN, "ru"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });
