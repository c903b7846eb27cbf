// AudioManager's rules on a real world with the generated clips and SDL's dummy driver:
// no restart of a playing track, the clip set while music is off, effects that overlap,
// the sound switch, and fades that end stopped and back at full volume.

#include "core/ConfigManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceComponent.h"
#include "presentation/AudioClips.h"
#include "presentation/AudioManager.h"
#include "support/SavedWorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test drives an AudioManager inside a world that the base fixture builds, and reads the
// result off the manager and its two audio sources. SetUp makes the child objects first, then the
// configuration source, then the manager, which picks up its sources while it is being added.
// Tests flip the switches through config, which is the same object the world's source hands out,
// so a change counts from the next play call. Fades move only while RunFor advances the world.
class AudioManagerTest : public testing_support::SavedWorldFixture {
protected:
    // Runs once before the first test of this suite, so the tests share one open device.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::AudioDevice::Open(true)) << engine::AudioDevice::LastError(); }

    void SetUp() override {
        engine::GameObject& root = world.CreateGameObject("AudioManager");
        // The children must be there, under these names, before the manager is added below, or it
        // would find no sources.
        for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
            world.CreateGameObject(name, &root.GetTransform()).AddComponent<engine::AudioSourceComponent>();
        // The lambda holds its own shared_ptr. The fixture's members are destroyed before the base
        // class's world, so a plain pointer would dangle while the world goes.
        ConfigManager::SourceOf(world) = [held = heldConfig] { return held.get(); };
        manager = &root.AddComponent<AudioManager>();
        ASSERT_EQ(AudioManager::In(world), manager);
        ASSERT_NE(manager->audioSourceBGM, nullptr);
        ASSERT_NE(manager->audioSourceSE, nullptr);
    }

    // Held by the world's source too, so the world's managers still read it while the world goes.
    std::shared_ptr<ConfigManager> heldConfig = std::make_shared<ConfigManager>();
    // Bound to what heldConfig points at, so it must stay declared after it: members are
    // initialised in the order of declaration.
    ConfigManager& config = *heldConfig;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, EveryTrackAndEffectHasItsClip) {
    EXPECT_GE(manager->PlayBGM(BGMType::Opening), 20.0f);
    EXPECT_GE(manager->PlayBGM(BGMType::Race), 20.0f);
    const int effects = static_cast<int>(AudioClips::SE.size());
    // Ties the clip table to the enumeration: LaunchBog has to be the last effect, and the loop
    // below then covers them all by index.
    ASSERT_EQ(effects, static_cast<int>(SoundType::LaunchBog) + 1);
    for (int i = 0; i < effects; ++i) EXPECT_GT(manager->PlaySound(static_cast<SoundType>(i)), 0.0f) << "SoundType " << i;
    // The value one past the last effect must give length 0 rather than read beyond the table.
    EXPECT_EQ(manager->PlaySound(static_cast<SoundType>(effects)), 0.0f) << "outside the enumeration";
}

TEST_F(AudioManagerTest, APlayingTrackIsNotRestartedAndReportsItsLength) {
    const float length = manager->PlayBGM(BGMType::Top);
    EXPECT_GE(length, 20.0f);
    // IsPlaying would be true after a restart as well; only the play count tells a restart from a
    // track that simply went on.
    EXPECT_EQ(manager->audioSourceBGM->PlayCount(), 1);
    EXPECT_FLOAT_EQ(manager->PlayBGM(BGMType::Top), length);
    EXPECT_EQ(manager->audioSourceBGM->PlayCount(), 1) << "the track goes on";
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Top);
    manager->PlayBGM(BGMType::Race);
    EXPECT_EQ(manager->audioSourceBGM->PlayCount(), 2);
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Race);
    EXPECT_EQ(manager->audioSourceBGM->SoundingCount(), 1) << "one track at a time";
}

TEST_F(AudioManagerTest, WithMusicOffTheClipIsSetAndCurrentPlaysItOnceSwitchedOn) {
    config.IsUseMusic = false;
    // A length of 0 means nothing started, yet the type is remembered, which is what lets Current
    // below find Race.
    EXPECT_EQ(manager->PlayBGM(BGMType::Race), 0.0f);
    EXPECT_FALSE(manager->audioSourceBGM->IsPlaying());
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Race);
    config.IsUseMusic = true;
    EXPECT_GE(manager->PlayBGM(BGMType::Current), 20.0f);
    EXPECT_TRUE(manager->audioSourceBGM->IsPlaying());
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Race);
    manager->StopBGM();
    EXPECT_FALSE(manager->audioSourceBGM->IsPlaying());
    EXPECT_EQ(manager->PlayBGM(BGMType::None), 0.0f);
}

TEST_F(AudioManagerTest, EffectsOverlapAndTheSoundSwitchSilencesThem) {
    const float win = manager->PlaySound(SoundType::RaceWin);
    EXPECT_GT(win, 1.5f);
    manager->PlaySound(SoundType::GetReward);
    // No time passes between the two plays, and the first effect is longer than 1.5, so both must
    // still be sounding.
    EXPECT_EQ(manager->audioSourceSE->SoundingCount(), 2) << "the second effect does not cut off the first";
    manager->StopSound();
    EXPECT_EQ(manager->audioSourceSE->SoundingCount(), 0);

    config.IsUseSound = false;
    EXPECT_EQ(manager->PlaySound(SoundType::Select), 0.0f);
    EXPECT_EQ(manager->audioSourceSE->SoundingCount(), 0);
}

TEST_F(AudioManagerTest, WithoutAConfigurationSourceMusicAndSoundAreOn) {
    // Both switches are off first, so any sound below can only come from the missing source
    // counting as on.
    config.IsUseMusic = false;
    config.IsUseSound = false;
    ConfigManager::SourceOf(world) = {};
    EXPECT_GT(manager->PlaySound(SoundType::Select), 0.0f);
    EXPECT_GE(manager->PlayBGM(BGMType::Top), 20.0f);
    // Unlike the empty source above, this one can be called but returns null; the cast gives the
    // lambda its pointer return type.
    ConfigManager::SourceOf(world) = [] { return static_cast<ConfigManager*>(nullptr); };
    EXPECT_GT(manager->PlaySound(SoundType::Select), 0.0f) << "a source with nothing to give counts as on";
}

TEST_F(AudioManagerTest, AFadeOutEndsStoppedAtFullVolumeAndAFadeInRisesFromSilence) {
    manager->PlayBGM(BGMType::Race);
    manager->FadeBGM(AudioManager::FadeType::FadeOut, AudioManager::BGM_FADE_TIME_SHORT_SEC, BGMType::None);
    // Half a second in, the volume must be strictly between the ends, which rules out a fade that
    // jumps; after 0.6 more, 1.1 in all, it must be over.
    RunFor(0.5f);
    EXPECT_GT(manager->BGMVolume(), 0.1f);
    EXPECT_LT(manager->BGMVolume(), 0.9f);
    EXPECT_TRUE(manager->audioSourceBGM->IsPlaying());
    RunFor(0.6f);
    EXPECT_FALSE(manager->audioSourceBGM->IsPlaying());
    EXPECT_FLOAT_EQ(manager->BGMVolume(), 1.0f) << "the next track is heard at full volume";

    manager->FadeBGM(AudioManager::FadeType::FadeIN, AudioManager::BGM_FADE_TIME_SEC, BGMType::Top);
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Top);
    EXPECT_TRUE(manager->audioSourceBGM->IsPlaying());
    // The new track already plays but starts silent, although the fade-out before it left the
    // volume at 1.
    EXPECT_FLOAT_EQ(manager->BGMVolume(), 0.0f);
    RunFor(0.5f);
    EXPECT_GT(manager->BGMVolume(), 0.1f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(manager->BGMVolume(), 1.0f);
    EXPECT_TRUE(manager->audioSourceBGM->IsPlaying());
}

TEST_F(AudioManagerTest, ANewFadeTakesOverFromOneStillRunning) {
    manager->PlayBGM(BGMType::Race);
    manager->FadeBGM(AudioManager::FadeType::FadeOut, 1.0f, BGMType::None);
    RunFor(0.5f);
    // The top music fades in before the fade-out is done: it must not be stopped by it.
    manager->FadeBGM(AudioManager::FadeType::FadeIN, 1.0f, BGMType::Top);
    // The old fade-out had 0.5 s left and the new fade-in takes 1.0 s, so 1.2 s passes both ends:
    // a fade-out still alive would have stopped the music by now.
    RunFor(1.2f);
    EXPECT_TRUE(manager->audioSourceBGM->IsPlaying());
    EXPECT_EQ(manager->GetCurrentBGMType(), BGMType::Top);
    EXPECT_FLOAT_EQ(manager->BGMVolume(), 1.0f);
}

}  // namespace

namespace {

// Uses the plain world fixture, where no manager has been set up, so Ensure has to make one
// itself.
class AudioManagerEnsureTest : public testing_support::WorldFixture {};

TEST_F(AudioManagerEnsureTest, MakesTheManagerWithItsSourcesOnceAndKeepsIt) {
    AudioManager& made = AudioManager::Ensure(world);
    EXPECT_NE(made.audioSourceBGM, nullptr) << "its sources are found when it initialises";
    EXPECT_NE(made.audioSourceSE, nullptr);
    EXPECT_EQ(&AudioManager::Ensure(world), &made) << "a second ask finds the one there";
    // Counting in the world shows that the second call left no spare manager behind.
    EXPECT_EQ(world.FindObjectsOfType<AudioManager>().size(), 1u);
}

}  // namespace
