#pragma once
// ProceduralVoice: a sound computed while it plays, for noises that follow the game's state
// (an engine whose pitch follows RPM and load). The owner hands in a fill function; the
// mixer calls it on the audio thread for every block, asking for mono samples in [-1, 1].
// The fill function must not touch game objects: read the values it needs from atomics
// the game writes each frame (see Parameter). The voice plays on one mixer channel with
// its own volume under the master volume. Owned by its component; stopping or destroying it
// unhooks the fill function before returning, so the function's captures may die after.

#include <atomic>
#include <functional>

namespace engine {

class ProceduralVoice {
public:
    // out: frames mono samples to fill; sampleRate: Hz.
    using FillFunction = std::function<void(float* out, int frames, int sampleRate)>;

    // A float the game writes and the fill function reads, without locks.
    class Parameter {
    public:
        explicit Parameter(float initial = 0.0f) : value(initial) {}
        void Set(float v) { value.store(v, std::memory_order_relaxed); }
        float Get() const { return value.load(std::memory_order_relaxed); }
    private:
        std::atomic<float> value;
    };

    explicit ProceduralVoice(FillFunction fill);
    ~ProceduralVoice();
    ProceduralVoice(const ProceduralVoice&) = delete;
    ProceduralVoice& operator=(const ProceduralVoice&) = delete;

    // Starts feeding the mixer; false when no device is open (the voice stays silent).
    bool Start();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);  // [0, 1]
    float Volume() const { return volume; }

    // Runs the fill function directly (tests, offline rendering); same contract as the mixer.
    void Render(float* out, int frames, int sampleRate) const { fill(out, frames, sampleRate); }

    // For the mixer's callback only.
    void FillDeviceBlock(void* stream, int bytes);

private:
    FillFunction fill;
    float volume = 1.0f;
    int channel = -1;
    int owner = 0;
};

}  // namespace engine
