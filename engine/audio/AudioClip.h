#pragma once
// AudioClip: one sound loaded from the resources ("Sounds/SE/Select"). Load() reads only the
// file's header (the length is known from it even with no device); the samples are read and
// decoded into the device's format the first time the clip plays, and that decoded sound is
// the one copy kept. Clips are shared: Load() keeps one per path, so a manager and a gallery
// that load the same effect hold the same clip; a scene change lets go of the clips nothing
// holds any more.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    // The clip at a resource path, or null when the resource is missing or not 16-bit PCM WAV.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A clip made from samples in memory (mono floats at sampleRate), for tools and tests.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const float* samples, int frames, int sampleRate);
    // Drops the cached clips nothing else holds (run at each scene change).
    static void ReleaseUnused();
    // How many clips the cache holds (tests).
    static int CachedCount();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    float LengthSec() const { return lengthSec; }  // s, >= 0

    // The decoded sound for the mixer (null when no device is open); for AudioSource.
    void* MixerChunk();
    void* MixerChunkIfLoaded() const { return chunk; }
    // Frees the decoded sound when no channel plays it (a music track the game has moved on
    // from); it is decoded again if the clip plays again. False when it is still sounding.
    bool ReleaseChunkIfSilent();
    void ForgetChunk() { chunk = nullptr; }

private:
    AudioClip() = default;
    std::string name;
    // The device's own format straight from the file's samples, without the mixer's
    // general conversion (most of the decoding time of a long track); null when the file or
    // the device is in a format this does not cover.
    void* ChunkInDeviceFormat() const;

    std::filesystem::path file;  // where the samples are read from (loaded clips)
    int fileChannels = 0;        // of a loaded clip's file
    int fileSampleRate = 0;      // Hz
    std::int64_t fileFrames = 0;
    std::int64_t fileDataOffset = 0;  // bytes to the first sample
    std::string wavBytes;        // a clip made in memory, encoded, until the device decodes it
    float lengthSec = 0.0f;
    void* chunk = nullptr;
};

}  // namespace engine
