// The audio layer on SDL's dummy driver: looping and one-shot playback, overlap, stop, and
// the procedural voice's sample conversion. Clips are long enough (seconds) that nothing
// ends while a test looks at it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One sample per frame: 5 s gives 220500 of them. A step of 0.05 radians at 44100 Hz is a tone of
// about 351 Hz.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    const int frames = static_cast<int>(seconds * 44100);
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = 0.3f * std::sin(i * 0.05f);
    return engine::AudioClip::FromSamples("tone", s.data(), frames, 44100);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so all its tests share one open device.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::AudioDevice::Open(true)) << engine::AudioDevice::LastError(); }
};

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStoppedAndRestartsOnPlay) {
    engine::AudioSource music;
    music.SetClip(Tone(5.0f));
    music.SetLoop(true);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Play();  // a second Play restarts rather than stacking a second copy
    EXPECT_EQ(music.SoundingCount(), 1);
    // Counts starts, not sounds: two Plays make 2 here while only one copy sounds.
    EXPECT_EQ(music.PlayCount(), 2);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopTogether) {
    engine::AudioSource effects;
    const auto clip = Tone(4.0f);
    effects.PlayOneShot(clip);
    effects.PlayOneShot(clip);
    effects.PlayOneShot(Tone(3.0f), 0.5f);
    // Each one-shot counts by itself, even when two of them share a clip.
    EXPECT_EQ(effects.SoundingCount(), 3);
    effects.Stop();
    EXPECT_EQ(effects.SoundingCount(), 0);
}

TEST_F(AudioSourceTest, SourcesDoNotStopEachOther) {
    engine::AudioSource a, b;
    a.PlayOneShot(Tone(4.0f));
    b.PlayOneShot(Tone(4.0f));
    b.Stop();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    a.Stop();
}

TEST_F(AudioSourceTest, NothingSetNothingPlays) {
    engine::AudioSource source;
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    // Neither a Play without a clip nor a null one-shot may count as a start.
    EXPECT_EQ(source.PlayCount(), 0);
}

TEST(AudioClip, LengthComesFromTheFileAndMissingClipsAreNull) {
    EXPECT_NEAR(Tone(1.5f)->LengthSec(), 1.5f, 1e-4f);
    EXPECT_EQ(engine::AudioClip::Load("Sounds/SE/NoSuchEffect"), nullptr);
    const auto select = engine::AudioClip::Load("Sounds/SE/Select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(engine::AudioClip::Load("Sounds/SE/Select"), select) << "one clip per path";
}

TEST(ProceduralVoice, DeviceBlocksCarryTheFilledSamplesOnEveryChannel) {
    ASSERT_TRUE(engine::AudioDevice::Open(true));
    engine::ProceduralVoice::Parameter level(0.5f);
    engine::ProceduralVoice voice([&](float* out, int frames, int) {
        // Writes one value per frame: even frames get 2.0, odd ones the parameter's 0.5. The voice
        // has to spread each value over the device's channels.
        for (int i = 0; i < frames; ++i) out[i] = i % 2 ? level.Get() : 2.0f;  // 2.0 must clamp
    });
    constexpr int channels = engine::AudioDevice::MIX_CHANNELS_OUT;
    std::vector<std::int16_t> block(8 * channels, 0);  // 8 frames of the device's channels
    // Called by hand before Start, so the result does not hang on the audio thread. The length is
    // in bytes: with two channels, 8 frames are 16 samples or 32 bytes.
    voice.FillDeviceBlock(block.data(), static_cast<int>(block.size() * sizeof(std::int16_t)));
    for (int c = 0; c < channels; ++c) {
        // Samples are interleaved, so a frame's values start at frame * channels. 2.0 clamps to
        // 1.0 and becomes 32767; 0.5 * 32767 = 16383.5 rounds to 16384.
        EXPECT_EQ(block[0 * channels + c], 32767) << "channel " << c;
        EXPECT_EQ(block[1 * channels + c], 16384) << "channel " << c;
    }

    EXPECT_TRUE(voice.Start());
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

}  // namespace
