// The menu decodes only the pictures it shows: a returning player's menu leaves the opening
// story's full-screen pages on disk; a first start decodes them when the story shows them,
// and the scene change to the race lets them go.
#include "core/CO.h"
#include "screens/MenuFixture.h"

#include "engine/ui/Sprite.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class MenuPictures : public testing_support::MenuFixture {
protected:
    void SetUp() override { engine::Sprite::ClearCache(); }

    // The story's pages among the cached sprites: how many there are and how many are decoded.
    static std::pair<int, int> StoryPages() {
        int cached = 0, decoded = 0;
        for (int page = 1; page <= 5; ++page) {
            const std::string path = "Images/Story/opening_page_" + std::to_string(page);
            if (const auto sprite = engine::Sprite::Cached(path)) {
                ++cached;
                decoded += sprite->Decoded() ? 1 : 0;
            }
        }
        return {cached, decoded};
    }
};

TEST_F(MenuPictures, AReturningPlayersMenuDecodesNoStoryPage) {
    StartMenu();
    screen.NextFrame();  // drawn, as the player sees it
    EXPECT_EQ(StoryPages(), std::make_pair(5, 0)) << "the template names them; nothing shows them";
}

TEST_F(MenuPictures, TheFirstStartsStoryDecodesItsPagesAndTheRaceLetsThemGo) {
    Boot();
    OpenMenu(2.0f);
    screen.NextFrame();
    EXPECT_GE(StoryPages().second, 1) << "the first page is shown";
    World().LoadSceneNow(CO::RACE_SCENE_NAME);
    EXPECT_EQ(StoryPages(), std::make_pair(0, 0));
}

}  // namespace
