// Measures every clip the sound generator wrote into the build's resources: the right
// length for its use, loud enough to hear, never clipping, and (for loops) no click where
// the end runs into the start.

#include "engine/audio/WavFile.h"
#include "engine/resources/Resources.h"
#include "presentation/AudioClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

engine::WavData LoadClip(std::string_view path) {
    const auto file = engine::Resources::Find(path);
    EXPECT_TRUE(file.has_value()) << path << " was not generated";
    if (!file) return {};
    auto wav = engine::WavFile::Read(*file);
    EXPECT_TRUE(wav.has_value()) << path << " is not 16-bit PCM WAV";
    return wav.value_or(engine::WavData{});
}

struct Levels {
    float peak = 0;
    float rms = 0;
    int fullScaleRun = 0;  // longest run of samples pinned at full scale
};

Levels Measure(const std::vector<float>& s) {
    Levels l;
    double sum = 0;
    int run = 0;
    for (float v : s) {
        const float a = std::fabs(v);
        l.peak = std::max(l.peak, a);
        sum += static_cast<double>(v) * v;
        run = a >= 0.999f ? run + 1 : 0;
        l.fullScaleRun = std::max(l.fullScaleRun, run);
    }
    l.rms = s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
    return l;
}

void ExpectAudible(const engine::WavData& wav, std::string_view path) {
    const Levels l = Measure(wav.samples);
    EXPECT_EQ(wav.sampleRate, 44100) << path;
    EXPECT_LT(l.peak, 0.99f) << path << " clips";
    EXPECT_EQ(l.fullScaleRun, 0) << path;
    EXPECT_GT(l.peak, 0.3f) << path << " is too quiet";
    EXPECT_GT(l.rms, 0.02f) << path << " is nearly silent";
}

TEST(GeneratedClips, MusicLoopsAreLongAudibleAndSeamless) {
    for (std::string_view path : AudioClips::LOOPS) {
        SCOPED_TRACE(std::string(path));
        const engine::WavData wav = LoadClip(path);
        ASSERT_FALSE(wav.samples.empty());
        ExpectAudible(wav, path);
        const float minSec = path == AudioClips::AMBIENT_RAIN ? 5.0f : 20.0f;
        EXPECT_GE(wav.LengthSec(), minSec);

        // The step from the last sample back to the first must look like any other step of
        // the music: no larger than the largest 0.1 % of steps inside the clip.
        std::vector<float> steps;
        steps.reserve(wav.samples.size());
        for (size_t i = 1; i < wav.samples.size(); ++i) steps.push_back(std::fabs(wav.samples[i] - wav.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float typicalLargeStep = steps[steps.size() * 999 / 1000];
        const float seam = std::fabs(wav.samples.front() - wav.samples.back());
        EXPECT_LE(seam, typicalLargeStep) << "a click at the loop point";

        if (path == AudioClips::AMBIENT_RAIN) continue;  // rain is meant to be a steady hiss
        // Music, not a drone: the loudness moves over the track (beats, phrases).
        const int window = wav.sampleRate / 10;
        float quietest = 1, loudest = 0;
        for (size_t at = 0; at + window <= wav.samples.size(); at += window) {
            std::vector<float> part(wav.samples.begin() + at, wav.samples.begin() + at + window);
            const float rms = Measure(part).rms;
            quietest = std::min(quietest, rms);
            loudest = std::max(loudest, rms);
        }
        EXPECT_GT(loudest, quietest * 1.3f);
    }
}

TEST(GeneratedClips, MusicTracksDiffer) {
    const auto opening = LoadClip(AudioClips::BGM_OPENING);
    const auto top = LoadClip(AudioClips::BGM_TOP);
    const auto race = LoadClip(AudioClips::BGM_RACE);
    // Each track has its own tempo and so its own length in whole bars.
    EXPECT_NE(opening.samples.size(), top.samples.size());
    EXPECT_NE(top.samples.size(), race.samples.size());
    EXPECT_NE(opening.samples.size(), race.samples.size());
}

TEST(GeneratedClips, EffectsAreShortAudibleAndStartAndEndQuietly) {
    for (size_t i = 0; i < AudioClips::SE.size(); ++i) {
        const std::string_view path = AudioClips::SE[i];
        SCOPED_TRACE(std::string(path));
        const engine::WavData wav = LoadClip(path);
        ASSERT_FALSE(wav.samples.empty());
        ExpectAudible(wav, path);
        EXPECT_GE(wav.LengthSec(), 0.05f);
        EXPECT_LE(wav.LengthSec(), 4.0f);
        EXPECT_LT(std::fabs(wav.samples.front()), 0.05f) << "click at the start";
        EXPECT_LT(std::fabs(wav.samples.back()), 0.05f) << "click at the end";
    }
    // The race result waits for its sting: the fanfare must be long enough to be heard out
    // and the count-down beep short enough to fit its one-second step.
    EXPECT_GE(LoadClip(AudioClips::SE[5]).LengthSec(), 1.5f);
    EXPECT_LT(LoadClip(AudioClips::SE[0]).LengthSec(), 1.0f);
}

TEST(WavFile, RoundTripsAndRejectsWhatItCannotRead) {
    engine::WavData wav;
    wav.sampleRate = 22050;
    wav.channels = 2;
    wav.samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f, 0.25f};
    const std::string bytes = engine::WavFile::Encode(wav);
    const auto back = engine::WavFile::Decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->FrameCount(), 3);
    EXPECT_NEAR(back->samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(back->samples[3], 1.0f, 1e-4f);  // clamped, not wrapped
    EXPECT_NEAR(back->samples[4], -1.0f, 1e-4f);

    EXPECT_FALSE(engine::WavFile::Decode("").has_value());
    EXPECT_FALSE(engine::WavFile::Decode(bytes.substr(0, 40)).has_value()) << "truncated data chunk";
    std::string eightBit = bytes;
    eightBit[34] = 8;  // bits per sample
    EXPECT_FALSE(engine::WavFile::Decode(eightBit).has_value());
}

}  // namespace
