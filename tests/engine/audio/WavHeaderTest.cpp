// A sound's length comes from its file's header alone, and a clip loaded from a file reads
// its samples only when it first plays: the header reader must agree with the full decoder on
// every file the decoder takes, and refuse what it refuses; a decoded track is let go once
// silent and read again when it plays again.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::string Wav(int sampleRate, int channels, int frames) {
    engine::WavData data;
    data.sampleRate = sampleRate;
    data.channels = channels;
    data.samples.assign(static_cast<size_t>(frames * channels), 0.25f);
    return engine::WavFile::Encode(data);
}

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / ("deadshift-wav-" + std::to_string(::getpid()));
}

TEST(WavHeader, AgreesWithTheDecoderOnWhatItTakesAndRefusesWhatItRefuses) {
    const std::string plain = Wav(44100, 1, 22050);
    // A chunk of odd size before the samples (padded to even), as editors write them.
    std::string listed = plain.substr(0, 36) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + plain.substr(36);
    std::string eightBit = plain;
    eightBit[34] = 8;  // bits per sample
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"mono", plain},
        {"stereo", Wav(22050, 2, 11025)},
        {"an odd chunk before the samples", listed},
        {"no samples", Wav(44100, 1, 0)},
        {"samples cut short", plain.substr(0, plain.size() - 100)},
        {"8-bit samples", eightBit},
        {"no format chunk", plain.substr(0, 12) + plain.substr(36)},
        {"no RIFF at all", "OggS" + plain.substr(4)},
    };
    const std::filesystem::path dir = Scratch();
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        const std::filesystem::path file = dir / "case.wav";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto info = engine::WavFile::ReadInfo(file);
        const auto decoded = engine::WavFile::Decode(c.bytes);
        ASSERT_EQ(info.has_value(), decoded.has_value()) << c.what;
        if (!decoded) continue;
        EXPECT_EQ(info->sampleRate, decoded->sampleRate) << c.what;
        EXPECT_EQ(info->channels, decoded->channels) << c.what;
        EXPECT_EQ(info->frames, decoded->FrameCount()) << c.what;
        EXPECT_EQ(info->LengthSec(), decoded->LengthSec()) << c.what;
    }
    EXPECT_FALSE(engine::WavFile::ReadInfo(dir / "absent.wav"));
    std::filesystem::remove_all(dir);
}

TEST(WavHeader, AClipFromAFileKnowsItsLengthAtOnceAndPlaysFromTheFile) {
    ASSERT_TRUE(engine::AudioDevice::Open(true)) << engine::AudioDevice::LastError();
    const std::filesystem::path previousRoot = engine::Resources::Root();
    const std::filesystem::path dir = Scratch();
    std::filesystem::create_directories(dir / "Sounds");
    std::ofstream(dir / "Sounds/beep.wav", std::ios::binary) << Wav(44100, 1, 3 * 44100);
    engine::Resources::SetRoot(dir);
    {
        const auto clip = engine::AudioClip::Load("Sounds/beep");
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->LengthSec(), 3.0f);
        EXPECT_EQ(clip->MixerChunkIfLoaded(), nullptr) << "nothing decoded before it plays";
        EXPECT_EQ(engine::AudioClip::Load("Sounds/beep"), clip) << "one clip a path";
        engine::AudioSource source;
        source.PlayOneShot(clip);
        EXPECT_NE(clip->MixerChunkIfLoaded(), nullptr);
        EXPECT_EQ(source.SoundingCount(), 1);
        // A track moved on from is let go only once it is silent, and comes back when played.
        EXPECT_FALSE(clip->ReleaseChunkIfSilent());
        source.Stop();
        EXPECT_TRUE(clip->ReleaseChunkIfSilent());
        EXPECT_EQ(clip->MixerChunkIfLoaded(), nullptr);
        source.PlayOneShot(clip);
        EXPECT_EQ(source.SoundingCount(), 1);
        EXPECT_EQ(engine::AudioClip::Load("Sounds/absent"), nullptr);
    }
    // Nothing holds it any more: a scene change lets it go.
    engine::AudioClip::ReleaseUnused();
    EXPECT_EQ(engine::AudioClip::CachedCount(), 0);
    engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
    engine::AudioDevice::Close();
}

}  // namespace
