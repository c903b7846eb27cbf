// The option dialog: the switches show the saved state without playing their animation, act
// at once on the music and the effects, and are saved only when the dialog closes; the
// inquiry mail opens after the dialog has closed; credits open over the options.
#include "core/BuildConfig.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/Credits/CreditDialogManager.h"
#include "screens/Option/OptionDialogManager.h"
#include "support/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the option and credit dialogs over the shared `config` and catches each address the game
// tries to open. For every address it also notes whether the option dialog was still active at
// that moment, so the same index in `opened` and `optionOpenWhenOpened` belongs to the same call.
class OptionDialogTest : public testing_support::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The opener reads `options`, which is assigned further down; that is in time because no
        // button is pressed before a test begins.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            optionOpenWhenOpened.push_back(options->canvasOptionDialog->ActiveSelf());
            return true;
        });
        credits = Instantiate("Prefabs/Screens/CreditDialog").GetComponent<CreditDialogManager>();
        options = Instantiate("Prefabs/Screens/OptionDialog").GetComponent<OptionDialogManager>();
        ASSERT_NE(options, nullptr);
        options->SetConfig(&config);
        // Both dialogs are closed here so that each test starts at its own ShowDialog().
        options->CloseDialog(false);
        credits->CloseDialog(false);
    }
    void TearDown() override {
        // The opener captures the fixture, so it is removed before the fixture goes away.
        engine::Application::SetUrlOpener({});
        DialogFixture::TearDown();
    }
    // What a fresh start of the game would read.
    ConfigManager Saved() {
        // A new ConfigManager reads the store, so its values differ from `config` for as long as a
        // change has not been saved.
        ConfigManager saved;
        saved.LoadConfig();
        return saved;
    }
    // Goes through the toggle's pointer handler, so the state flips and the listeners run as they
    // do for a tap.
    void Click(engine::Toggle& toggle) { toggle.OnPointerClick({}); }

    OptionDialogManager* options = nullptr;
    CreditDialogManager* credits = nullptr;
    std::vector<std::string> opened;
    std::vector<bool> optionOpenWhenOpened;
};

TEST_F(OptionDialogTest, OpeningShowsTheSavedSwitchesAtTheEndOfTheirAnimationAndTheUserID) {
    config.IsUseMusic = false;
    config.UserID = "7Q2K9MZD";
    int changes = 0;
    // Added before the dialog opens, so a change raised while the saved state is being shown would
    // be counted.
    options->toggleIsUseMusic->onValueChanged.AddListener([&](bool) { ++changes; });
    options->ShowDialog();
    EXPECT_FALSE(options->toggleIsUseMusic->IsOn());
    // Position 0 is the end of the off state and 1 the end of the on state; a switch still playing
    // would be somewhere in between.
    EXPECT_EQ(options->toggleIsUseMusic->AnimationPosition(), 0.0f) << "at the end of its off state, not playing";
    EXPECT_TRUE(options->toggleIsUseSE->IsOn());
    EXPECT_EQ(options->toggleIsUseSE->AnimationPosition(), 1.0f);
    EXPECT_EQ(changes, 0) << "showing the state raises no change";
    EXPECT_EQ(options->textUserID->text, "7Q2K9MZD");
    EXPECT_EQ(options->textUserIDTitle->text, "Player ID: ");
    EXPECT_EQ(options->textMusic->text, "Music");
}

TEST_F(OptionDialogTest, MusicStopsAtOnceAndResumesTheCurrentTrack) {
    audio->PlayBGM(BGMType::Top);
    options->ShowDialog();
    Click(*options->toggleIsUseMusic);
    EXPECT_FALSE(config.IsUseMusic);
    EXPECT_FALSE(audio->audioSourceBGM->IsPlaying());
    // The second click turns the music back on. No track is named again, so Top playing afterwards
    // shows that the audio manager kept it while silent.
    Click(*options->toggleIsUseMusic);
    EXPECT_TRUE(config.IsUseMusic);
    EXPECT_TRUE(audio->audioSourceBGM->IsPlaying());
    EXPECT_EQ(audio->GetCurrentBGMType(), BGMType::Top);
}

TEST_F(OptionDialogTest, SwitchesAreSavedOnlyWhenTheDialogCloses) {
    options->ShowDialog();
    RunFor(0.3f);
    Click(*options->toggleIsUseSE);
    EXPECT_FALSE(AudioManager::IsSoundOn(world)) << "effects are off at once";
    // With effects off PlaySound answers 0.
    EXPECT_EQ(audio->PlaySound(SoundType::Select), 0.0f);
    EXPECT_TRUE(Saved().IsUseSound) << "leaving the game now loses the change";
    options->buttonCloseDialog->Press();
    // Checked before another frame runs: the save happens within the button press. The canvas is
    // looked at only after half a second, when the closing has had time to finish.
    EXPECT_FALSE(Saved().IsUseSound) << "closing keeps it across launches";
    RunFor(0.5f);
    EXPECT_FALSE(options->canvasOptionDialog->ActiveSelf());
}

TEST_F(OptionDialogTest, TheInquiryClosesTheDialogBeforeTheMailOpensAndSavesFirst) {
    config.UserID = "7Q2K9MZD";
    options->ShowDialog();
    RunFor(0.3f);
    Click(*options->toggleIsUseMusic);
    // Saving, closing and opening the mail all happen within this one press, as no frame is run
    // before the checks.
    options->buttonInquiry->Press();
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
    EXPECT_NE(opened[0].find("7Q2K9MZD"), std::string::npos);
    EXPECT_FALSE(optionOpenWhenOpened[0]) << "the dialog was closed when the mail opened";
    EXPECT_FALSE(Saved().IsUseMusic);
}

TEST_F(OptionDialogTest, CreditsOpenOverTheOptionsAndThePrivacyPageFromTheConfiguration) {
    options->ShowDialog();
    RunFor(0.3f);
    options->buttonCredit->Press();
    RunFor(0.3f);
    EXPECT_TRUE(credits->canvasCreditDialog->ActiveSelf());
    EXPECT_TRUE(options->canvasOptionDialog->ActiveSelf());
    options->buttonPrivacyPolicy->Press();
    // One address in total: opening the credits sent none.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetBuildConfig().privacyPolicyUrl);
    // Showing the options again while the credits lie over them must leave the options alone on
    // screen; no frame is run before the check.
    options->ShowDialog();
    EXPECT_FALSE(credits->canvasCreditDialog->ActiveSelf()) << "opening the options closes the credits at once";
}

TEST_F(OptionDialogTest, TheCloudBackupButtonOpensTheBackupDialogOnceThereIsOne) {
    options->ShowDialog();
    options->buttonCloudBackup->Press();  // nothing to open yet: nothing happens
    int backups = 0;
    // The dialog reaches the backup only through this callback. The count of 1 below also shows
    // that the earlier press was dropped, not kept for later.
    options->OpenCloudBackup = [&] { ++backups; };
    options->buttonCloudBackup->Press();
    EXPECT_EQ(backups, 1);
}

}  // namespace
