#pragma once
// Synth: the small synthesizer behind every generated clip of the game. Instruments render a
// note into a fresh buffer; a Mix lays notes into a clip, either straight (effects) or
// wrapping around its end (music loops, so a note that rings past the loop point sounds at
// the start of the next pass and the loop has no seam). Deterministic: the noise source is
// seeded, so every build writes the same clips.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int SAMPLE_RATE = 44100;  // frames per second

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

// A seeded white-noise source, [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x1234567u) : state(seed ? seed : 1u) {}
    float Next();
private:
    std::uint32_t state;
};

// Attack / decay / sustain / release envelope; times in seconds, sustain level [0, 1].
struct Envelope {
    float attackSec = 0.005f;
    float decaySec = 0.1f;
    float sustain = 0.7f;
    float releaseSec = 0.1f;
    // Level at time t of a note held for holdSec seconds.
    float At(float t, float holdSec) const;
    float TotalSec(float holdSec) const { return holdSec + releaseSec; }
};

// State-variable filter (Chamberlin); cutoff in Hz, resonance q in (0, 1].
class Filter {
public:
    enum class Mode { LowPass, HighPass, BandPass };
    explicit Filter(Mode m = Mode::LowPass) : mode(m) {}
    float Process(float in, float cutoffHz, float q = 0.7f);
private:
    Mode mode;
    float low = 0.0f;
    float band = 0.0f;
};

// One finished sound of a note or an effect layer, mono.
using Samples = std::vector<float>;

// Instruments: each renders a note of pitch midi, held holdSec seconds, at velocity [0, 1].
Samples Pad(float midi, float holdSec, float velocity, float brightness = 0.4f);
Samples Bass(float midi, float holdSec, float velocity, float drive = 1.0f);
Samples Lead(float midi, float holdSec, float velocity);
Samples Pluck(float midi, float holdSec, float velocity);
Samples Bell(float midi, float holdSec, float velocity);
Samples Brass(float midi, float holdSec, float velocity);
Samples Kick(float velocity, float punch = 1.0f);
Samples Snare(float velocity, std::uint32_t seed);
Samples HiHat(float velocity, bool open, std::uint32_t seed);

// A clip under construction.
class Mix {
public:
    // frames: the clip's length; looped: notes past the end wrap to the start.
    Mix(int frames, bool looped) : buffer(static_cast<size_t>(frames), 0.0f), looped(looped) {}
    void Add(const Samples& sound, float atSec, float gain = 1.0f);
    // A feedback echo (delaySec, feedback [0, 1), wet level); for loops the echo wraps too.
    void Echo(float delaySec, float feedback, float wet);
    // Scales so that the loudest sample sits at peak (e.g. 0.89 ≈ -1 dBFS).
    void Normalize(float peak);
    // Short fades at both ends (effects only) so a one-shot starts and stops without a click.
    void FadeEnds(float inSec, float outSec);
    const std::vector<float>& Data() const { return buffer; }
    int Frames() const { return static_cast<int>(buffer.size()); }
private:
    std::vector<float> buffer;
    bool looped;
};

}  // namespace soundgen
