#pragma once
// AudioClip: one sound loaded from the resources ("Sounds/SE/Select"), decoded into the
// device's format when a device is open. Clips are shared: Load() keeps one per path for
// the life of the process, so a manager and a gallery that load the same effect hold the
// same clip. The length is known from the file even with no device.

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

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    float LengthSec() const { return lengthSec; }  // s, >= 0

    // The decoded sound for the mixer (null when no device is open); for AudioSource.
    void* MixerChunk();
    void* MixerChunkIfLoaded() const { return chunk; }
    void ForgetChunk() { chunk = nullptr; }

private:
    AudioClip() = default;
    std::string name;
    std::string wavBytes;  // the encoded file, kept until the device decodes it
    float lengthSec = 0.0f;
    void* chunk = nullptr;
};

}  // namespace engine
