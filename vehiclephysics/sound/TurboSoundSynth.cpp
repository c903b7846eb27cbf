/*
 * Makes either a boost-driven sine or a decaying noise burst, depending on the kind fixed at
 * construction. Boost and volume glide across each block, while a blow-off is noticed once per
 * block by comparing its count with the last one seen.
 */
#include "vehiclephysics/sound/TurboSoundSynth.h"

#include "vehiclephysics/sound/WhiteNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vp {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float WHISTLE_LOW_HZ = 1800.0f;    // Hz at the first breath of boost
constexpr float WHISTLE_HIGH_HZ = 7000.0f;   // Hz on full boost
constexpr float WHISTLE_LEVEL = 0.06f;
constexpr float FLUTTER_LEVEL = 0.25f;
constexpr float FLUTTER_HZ = 22.0f;          // chatter of the valve
constexpr float FLUTTER_DECAY_SEC = 0.12f;

}  // namespace

void TurboSoundSynth::Render(float* out, int frames, int sampleRate, const Input& input) {
    if (frames <= 0 || out == nullptr) {
        return;
    }
    Input target = input;
    target.Boost = std::clamp(target.Boost, 0.0f, 1.0f);
    target.Volume = std::max(target.Volume, 0.0f);
    if (!started) {
        // Taking over the count as well keeps blow-offs from before the first block from setting
        // off a burst.
        last = target;
        started = true;
    }
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    if (kind == Kind::FLUTTER && target.BlowOffCount != last.BlowOffCount) {
        // The larger level wins, so a weak blow-off cannot cut short a louder burst still fading.
        // Several blow-offs within one block make a single burst.
        envelope = std::max(envelope, std::clamp(target.BlowOffBoost, 0.0f, 1.0f));
        burstTimeSec = 0.0f;
    }
    // Per-sample factor that brings the envelope down to about 37% after 0.12 s at any sample
    // rate.
    const float decay = std::exp(-1.0f / (FLUTTER_DECAY_SEC * rate));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
        const float boost = last.Boost + (target.Boost - last.Boost) * t;
        const float volume = last.Volume + (target.Volume - last.Volume) * t;
        float s = 0.0f;
        if (kind == Kind::WHISTLE) {
            // The cap keeps the tone below half the sample rate: at 8000 Hz it stops at 3600 Hz.
            const float hz = std::min(WHISTLE_LOW_HZ + (WHISTLE_HIGH_HZ - WHISTLE_LOW_HZ) * boost, rate * 0.45f);
            phase += hz / rate;
            phase -= std::floor(phase);
            // Level follows the square of boost, so half boost gives a quarter of the full level.
            s = WHISTLE_LEVEL * boost * boost * volume * std::sin(TWO_PI * static_cast<float>(phase));
        } else if (envelope > 1e-4f) {
            burstTimeSec += 1.0f / rate;
            const float chatter = 0.5f + 0.5f * std::sin(TWO_PI * FLUTTER_HZ * burstTimeSec);
            noiseFiltered += (NextWhiteNoise(noiseState) - noiseFiltered) * 0.25f;
            s = FLUTTER_LEVEL * volume * envelope * chatter * chatter * noiseFiltered * 3.0f;
            envelope *= decay;
        } else {
            envelope = 0.0f;
        }
        out[i] = std::tanh(s);
    }
    last = target;
}

}  // namespace vp
