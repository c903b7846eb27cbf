#pragma once
// The engine note, computed sample by sample from RPM and load: a crank-speed rumble under
// the firing pulses of the cylinders and their harmonics, brighter and rougher with load
// (intake and exhaust noise on the pulses). Between two blocks RPM, load and volume glide
// from the old values to the new ones, so the pitch never steps. The output passes a soft
// limiter and never leaves (-1, 1), whatever the volume. Plain C++ with no device: the
// vehicle's sound component runs it on the audio thread, tests run it offline. One instance
// per voice; not thread-safe by itself.

#include <cstdint>

namespace vp {

class EngineSoundSynth {
public:
    struct Input {
        float RPM = 0.0f;      // RPM, >= 0
        float Load = 0.0f;     // [0, 1]: share of the available torque in use
        float Volume = 0.0f;   // >= 0: the vehicle's master volume × the engine's base volume
    };

    explicit EngineSoundSynth(int cylinders = 4) : cylinders(cylinders < 1 ? 1 : cylinders) {}

    // Fills frames mono samples at sampleRate Hz, gliding towards the input over the block.
    void Render(float* out, int frames, int sampleRate, const Input& input);

private:
    int cylinders;
    bool started = false;
    Input last;
    double crankPhase = 0.0;   // crank turns, wrapped to [0, 2) so a 4-stroke cycle is whole
    std::uint32_t noiseState = 0x9E3779B9u;
    float noiseFiltered = 0.0f;
};

}  // namespace vp
