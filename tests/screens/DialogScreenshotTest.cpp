// The story, option and credit dialogs drawn headless in English, Japanese and Russian:
// region checks that the picture, the panel and the dimmer are where they belong, and the
// frames written to the build folder for a look ("dialog_story_en.png", ...).
#include "core/ConfigManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/registration/EngineComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "core/TextManager.h"
#include "screens/Credits/CreditDialogManager.h"
#include "screens/Option/OptionDialogManager.h"
#include "screens/Registration/ScreenComponents.h"
#include "screens/Story/StoryDialogManager.h"
#include "support/HeadlessScreen.h"
#include "support/ScopedSaveStore.h"
#include "support/PixelRegion.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using testing_support::Region;
using Average = testing_support::RegionAverage;

// One run of every test: the suffix names both the test instance and its PNG files, so it has to
// differ for each language or the frames would overwrite one another.
struct Language {
    TextManager::LANGUAGE language;
    const char* suffix;
};

class DialogScreenshotTest : public ::testing::TestWithParam<Language> {
protected:
    // Runs once, ahead of every test in the suite, so the component types are registered before
    // SetUp instantiates prefabs that are built from them.
    static void SetUpTestSuite() {
        ASSERT_TRUE(AudioDevice::Open(true)) << AudioDevice::LastError();
        RegisterEngineComponents();
        RegisterScreenComponents();
    }
    void SetUp() override {
        ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
        World& world = screen.GetWorld();
        world.MakeCurrent();
        TextManager::Init(GetParam().language);
        config.LoadConfig();
        // Set after LoadConfig so that loading cannot replace it; the options test looks for this
        // same value on the panel.
        config.UserID = "7Q2K9MZD4XWA";
        GameObject& root = world.CreateGameObject("AudioManager");
        for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
            world.CreateGameObject(name, &root.GetTransform()).AddComponent<AudioSourceComponent>();
        // Set before AudioManager is added and the dialogs are instantiated, so that code asking
        // for the world's config during their setup gets this fixture's object. The lambda hands
        // out the address of a member, so it is good only as long as the fixture lives.
        ConfigManager::SourceOf(world) = [this] { return &config; };
        root.AddComponent<AudioManager>();
        story = world.Instantiate("Prefabs/Screens/StoryDialog")->GetComponent<StoryDialogManager>();
        credits = world.Instantiate("Prefabs/Screens/CreditDialog")->GetComponent<CreditDialogManager>();
        options = world.Instantiate("Prefabs/Screens/OptionDialog")->GetComponent<OptionDialogManager>();
        options->SetConfig(&config);
        // One frame runs with all three dialogs present, then all are closed, so each test starts
        // from the same state and opens only the one it draws.
        screen.NextFrame();
        story->CloseDialog();
        credits->CloseDialog(false);
        options->CloseDialog(false);
    }
    void TearDown() override {
        // The language is static state shared by the whole process; without this reset the last
        // parameter would leak into whatever test runs next.
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    }
    // Steps whole frames of 1/60 s, so 0.4 s is about 24 of them, then draws one more and returns
    // its pixels. The file name joins the three parts, as in "dialog_options_ja.png".
    PixelBuffer RunAndSave(float seconds, const std::string& name) {
        for (float t = 0; t < seconds; t += 1.0f / 60) screen.NextFrame();
        PixelBuffer frame = screen.NextFrame();
        frame.SavePng("dialog_" + name + "_" + GetParam().suffix + ".png");
        return frame;
    }

    // Members are destroyed in reverse order, so the screen goes before the config its world
    // points to, and the save store goes last.
    testing_support::ScopedSaveStore store;
    ConfigManager config;
    testing_support::HeadlessScreen screen;
    StoryDialogManager* story = nullptr;
    CreditDialogManager* credits = nullptr;
    OptionDialogManager* options = nullptr;
};

TEST_P(DialogScreenshotTest, StoryPageShowsItsPictureAndTextBand) {
    story->ShowDialog(BGMType::Opening, false, {});
    const PixelBuffer frame = RunAndSave(11.5f, "story");  // the second page, the garage
    EXPECT_GT(Region(frame, 100, 360, 300, 100).r, 150.0f) << "the evening light under the garage door";
    EXPECT_LT(Region(frame, 0, 560, 140, 140).Brightness(), 60.0f) << "the dark band under the text";
    // Compared with the empty left end of the band in the same frame, so the check needs only a
    // small margin and no absolute brightness for the text.
    EXPECT_GT(Region(frame, 160, 570, 960, 110).Brightness(), Region(frame, 0, 560, 140, 140).Brightness() + 5.0f)
        << "the page text drawn on the band";
    // Index 1 is the second page. The expected text is looked up in the current language, so one
    // line serves all three runs.
    EXPECT_EQ(story->textPageArray[1]->text, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_OPENING_PAGE_2));
}

TEST_P(DialogScreenshotTest, OptionsPopOverADimmedScreenWithTheirSwitches) {
    options->ShowDialog();
    const PixelBuffer frame = RunAndSave(0.4f, "options");
    // A strip 200 pixels wide down the left edge; the panel region checked next starts at x = 300,
    // well clear of it.
    EXPECT_LT(Region(frame, 0, 0, 200, 720).Brightness(), 20.0f) << "dimmed outside the panel";
    EXPECT_GT(Region(frame, 300, 100, 680, 500).Brightness(), 30.0f) << "the panel";
    EXPECT_EQ(options->textUserID->text, "7Q2K9MZD4XWA");
}

TEST_P(DialogScreenshotTest, CreditsListTheirGenresInTheDisplayLanguage) {
    credits->ShowDialog();
    const PixelBuffer frame = RunAndSave(0.4f, "credits");
    EXPECT_GT(Region(frame, 250, 120, 780, 420).Brightness(), 20.0f);
    const std::string& firstGenre = credits->creditManager->ListItem.front().GenreName();
    // Written out here instead of looked up, so a missing translation cannot pass by matching
    // itself. English is the fall-through case: a further language added to the suite would be
    // expected to say "Development" until it gets its own branch.
    const std::string expected = GetParam().language == TextManager::LANGUAGE::JAPANESE  ? "開発"
                                 : GetParam().language == TextManager::LANGUAGE::RUSSIAN ? "Разработка"
                                                                                         : "Development";
    EXPECT_EQ(firstGenre, expected);
}

// The suffix becomes the end of each test's name, and GoogleTest accepts only unique names made of
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshotTest,
                         ::testing::Values(Language{TextManager::LANGUAGE::ENGLISH, "en"},
                                           Language{TextManager::LANGUAGE::JAPANESE, "ja"},
                                           Language{TextManager::LANGUAGE::RUSSIAN, "ru"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.suffix); });

}  // namespace
