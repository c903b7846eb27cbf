#pragma once
// The turbocharger's two sounds, computed from the boost: the whistle, a thin tone whose
// pitch and level rise with the boost, and the blow-off flutter, a chattering burst of air
// when the throttle closes on boost (lift-off, a shift), dying away over a few tenths of a
// second. Each Render() makes one of them (the vehicle gives each its own voice, so the game
// can switch them off apart). Soft-limited into (-1, 1). Plain C++, one instance per voice.

#include <cstdint>

namespace vp {

class TurboSoundSynth {
public:
    enum class Kind { WHISTLE, FLUTTER };

    struct Input {
        float Boost = 0.0f;         // [0, 1]
        float Volume = 0.0f;        // >= 0: the vehicle's master volume
        float BlowOffCount = 0.0f;  // goes up by one for every blow-off (flutter only)
        float BlowOffBoost = 0.0f;  // [0, 1]: the boost that was dumped at the last blow-off
    };

    explicit TurboSoundSynth(Kind kind) : kind(kind) {}

    void Render(float* out, int frames, int sampleRate, const Input& input);

private:
    Kind kind;
    bool started = false;
    Input last;
    double phase = 0.0;
    float envelope = 0.0f;     // flutter burst level
    float burstTimeSec = 0.0f;
    std::uint32_t noiseState = 0x2545F491u;
    float noiseFiltered = 0.0f;
};

}  // namespace vp
