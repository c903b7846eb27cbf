/*
 * Builds the engine note one sample at a time from a running crank phase: low sines for the crank,
 * a harmonic series at the firing rate, and filtered noise. Phase, noise state and the last input
 * carry over between calls, so successive blocks join without a jump.
 */
#include "vehiclephysics/sound/EngineSoundSynth.h"

#include "vehiclephysics/sound/WhiteNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vp {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float BASE_LEVEL = 0.22f;   // the note's level at volume 1 before the limiter
constexpr int HARMONICS = 6;          // of the firing frequency

}  // namespace

void EngineSoundSynth::Render(float* out, int frames, int sampleRate, const Input& input) {
    if (frames <= 0 || out == nullptr) {
        return;
    }
    const Input target{std::max(input.RPM, 0.0f), std::clamp(input.Load, 0.0f, 1.0f), std::max(input.Volume, 0.0f)};
    if (!started) {
        // The first block starts at its own target, as there is no earlier value to glide from.
        last = target;
        started = true;
    }
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    const float nyquist = rate * 0.5f;
    const float firingPerTurn = static_cast<float>(cylinders) * 0.5f;   // four-stroke: half the cylinders fire each turn
    for (int i = 0; i < frames; ++i) {
        // Reaches exactly 1 on the last sample, so the next block continues from the target stored
        // in last.
        const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
        const float rpm = last.RPM + (target.RPM - last.RPM) * t;
        const float load = last.Load + (target.Load - last.Load) * t;
        const float volume = last.Volume + (target.Volume - last.Volume) * t;
        const float crankHz = rpm / 60.0f;
        crankPhase += crankHz / rate;
        // Two turns hold a whole number of cycles of every sine below, even with 3 cylinders (1.5
        // firings a turn, 3 in two), so the wrap makes no click.
        if (crankPhase >= 2.0) {
            crankPhase -= 2.0 * std::floor(crankPhase / 2.0);
        }
        const float phase = static_cast<float>(crankPhase);
        const float firingHz = crankHz * firingPerTurn;

        // Crank rumble and the firing pulses; load lifts the upper harmonics.
        float s = 0.35f * std::sin(TWO_PI * phase * 0.5f) + 0.25f * std::sin(TWO_PI * phase);
        for (int k = 1; k <= HARMONICS; ++k) {
            // Harmonics at or above half the sample rate would fold back as false tones; higher
            // ones lie further up, so the loop can end.
            if (firingHz * static_cast<float>(k) >= nyquist) {
                break;
            }
            const float kf = static_cast<float>(k);
            // The fundamental keeps weight 1 at any load, while the second harmonic goes from 0.4
            // unloaded to 0.64 at full load.
            const float weight = (1.0f + load * 0.6f * (kf - 1.0f)) / (kf * kf * 0.5f + 0.5f);
            s += 0.5f * weight * std::sin(TWO_PI * phase * firingPerTurn * kf);
        }
        // Breath on each pulse: filtered noise gated by the firing, stronger with load.
        const float pulse = std::fabs(std::sin(std::numbers::pi_v<float> * phase * firingPerTurn));
        noiseFiltered += (NextWhiteNoise(noiseState) - noiseFiltered) * 0.35f;
        s += noiseFiltered * pulse * (0.08f + 0.3f * load);

        const float level = volume * BASE_LEVEL * (0.6f + 0.4f * load);
        out[i] = rpm > 0.0f ? std::tanh(level * s) : 0.0f;
    }
    last = target;
}

}  // namespace vp
