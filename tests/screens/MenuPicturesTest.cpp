// The menu decodes only the pictures it shows: a returning player's menu leaves the opening
// story's full-screen pages on disk; a first start decodes them when the story shows them,
// puts each page away with its pixels once the next one covers it, and the scene change to
// the race lets them go.
#include "core/CO.h"
#include "screens/MenuFixture.h"

#include "engine/ui/Sprite.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(MenuPictures, TheStoryKeepsNoMoreThanTwoPagesDecoded) {
    Boot();
    OpenMenu(0.5f);
    int most = 0;
    for (int second = 1; second <= 32; ++second) {  // pages at 0, 10, 20 and 30 s
        Run(1.0f);
        most = std::max(most, StoryPages().second);
    }
    EXPECT_EQ(most, 2) << "the page fading in and the one under it";
    EXPECT_FALSE(IsShown("StoryDialog/CanvasStory/ImageBG/Contents/ImagePage1"));
    EXPECT_FALSE(IsShown("StoryDialog/CanvasStory/ImageBG/Contents/ImagePage2"));
    EXPECT_TRUE(IsShown("StoryDialog/CanvasStory/ImageBG/Contents/ImagePage4"));
}

}  // namespace
