#pragma once
// WavFile: 16-bit PCM RIFF/WAVE files as plain sample buffers. The sound generator writes
// every clip of the game with it and the clip checks read them back, so the format is the
// one thing both sides agree on. Samples are floats in [-1, 1], interleaved by channel.
// Pure code; no audio device involved.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 44100;     // frames per second, > 0
    int channels = 1;           // 1 mono, 2 stereo
    std::vector<float> samples; // interleaved, [-1, 1]

    int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float LengthSec() const { return sampleRate > 0 ? static_cast<float>(FrameCount()) / sampleRate : 0.0f; }
};

// What a file's header says, without its samples.
struct WavInfo {
    int sampleRate = 0;    // frames per second, > 0
    int channels = 0;      // >= 1
    std::int64_t frames = 0;  // >= 0
    std::int64_t dataOffset = 0;  // bytes from the start of the file to the first sample

    float LengthSec() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f; }
};

class WavFile {
public:
    // The encoded file: samples are clamped to [-1, 1] and rounded to 16 bits.
    static std::string Encode(const WavData& data);
    // Decodes 16-bit PCM; nothing for anything else (other sample formats, truncated data).
    static std::optional<WavData> Decode(std::string_view bytes);

    // Writes atomically (temporary file, then rename) so an interrupted build leaves no
    // half clip behind. False with a reason in *error on failure.
    static bool Write(const std::filesystem::path& path, const WavData& data, std::string* error = nullptr);
    static std::optional<WavData> Read(const std::filesystem::path& path);
    // The format and length from the header alone (the chunks before the samples); nothing for
    // what Decode would refuse: no 16-bit PCM, or samples that reach past the end of the file.
    static std::optional<WavInfo> ReadInfo(const std::filesystem::path& path);
};

}  // namespace engine
