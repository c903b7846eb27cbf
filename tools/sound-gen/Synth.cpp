/*
 * Renders each note into its own buffer, sample by sample, and sums such buffers into a clip.
 * Oscillator phases, noise, filters and envelopes are local to one call of an instrument, so notes
 * can be rendered in any order with the same result. Where an envelope is used, hold plus release
 * sizes the buffer. Mix adds without limiting, so levels can pass 1 until Normalize scales the
 * finished sum; echo and further notes belong before it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

int FramesFor(float sec) { return std::max(1, static_cast<int>(sec * SAMPLE_RATE)); }

// Band-limited-enough saw for our pitches: a naive saw softened with one polyBLEP step.
float PolyBlep(float t, float dt) {
    // Here t is the phase and dt its step per sample, both in cycles. Just after the wrap the
    // result runs from -1 to 0, just before it from 0 to 1. Subtracted from the saw, it brings
    // both sides of the jump to 0 at the wrap.
    if (t < dt) { t /= dt; return t + t - t * t - 1.0f; }
    if (t > 1.0f - dt) { t = (t - 1.0f) / dt; return t * t + t + t + 1.0f; }
    return 0.0f;
}
float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - PolyBlep(phase, dt); }
// A 1.5 ms fade-in for sounds that would otherwise start on a full-scale sample.
float Onset(float t) { return std::min(1.0f, t / 0.0015f); }
// The rising edge at phase 0 and the falling edge at 0.5 need corrections of opposite sign. The
// half-cycle shift moves the second edge to the wrap, where PolyBlep acts.
float Square(float phase, float dt) {
    float v = phase < 0.5f ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
    return v;
}
}  // namespace

float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// One step of a 32-bit xorshift. Zero would map to itself forever, which is why the constructor
// swaps a zero seed for 1; a non-zero state never becomes zero.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// The release starts from the level reached at holdSec, not from sustain, so a short note does not
// jump. With attack 0.004, decay 0.15 and sustain 0.6, a note held 0.08 s is let go at about 0.80.
float Envelope::At(float t, float holdSec) const {
    auto held = [&](float x) {
        if (x < attackSec) return attackSec > 0 ? x / attackSec : 1.0f;
        x -= attackSec;
        if (x < decaySec) return 1.0f - (1.0f - sustain) * (x / decaySec);
        return sustain;
    };
    if (t < 0) return 0.0f;
    if (t < holdSec) return held(t);
    const float r = t - holdSec;
    if (r >= releaseSec) return 0.0f;
    return held(holdSec) * (1.0f - r / releaseSec);
}

// Advances the filter by one sample. The low and band values carry over between calls, so each
// voice needs its own filter, fed with every sample in order.
float Filter::Process(float in, float cutoffHz, float q) {
    // The cutoff is capped at a fifth of the sample rate, 8820 Hz, because this kind of filter can
    // become unstable as f grows; asking for more changes nothing.
    const float f = std::min(1.2f, 2.0f * std::sin(std::numbers::pi_v<float> * std::min(cutoffHz, SAMPLE_RATE * 0.2f) / SAMPLE_RATE));
    const float damp = 2.0f * (1.0f - 0.95f * std::clamp(q, 0.05f, 1.0f)) + 0.05f;
    low += f * band;
    const float high = in - low - damp * band;
    band += f * high;
    switch (mode) {
        case Mode::LowPass: return low;
        case Mode::HighPass: return high;
        case Mode::BandPass: return band;
    }
    return low;
}

Samples Pad(float midi, float holdSec, float velocity, float brightness) {
    const Envelope env{0.6f, 0.5f, 0.8f, 1.2f};
    const int n = FramesFor(env.TotalSec(holdSec));
    Samples out(n);
    const float hz = NoteHz(midi);
    const float detune[3] = {0.996f, 1.0f, 1.005f};
    float phase[3] = {0.1f, 0.4f, 0.7f};
    Filter lp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        float s = 0;
        for (int v = 0; v < 3; ++v) {
            const float dt = hz * detune[v] / SAMPLE_RATE;
            s += Saw(phase[v], dt);
            phase[v] = std::fmod(phase[v] + dt, 1.0f);
        }
        const float cutoff = hz * (1.5f + 6.0f * brightness) * (1.0f + 0.3f * std::sin(TWO_PI * 0.25f * t));
        out[i] = lp.Process(s / 3.0f, cutoff, 0.3f) * env.At(t, holdSec) * velocity;
    }
    return out;
}

Samples Bass(float midi, float holdSec, float velocity, float drive) {
    const Envelope env{0.004f, 0.15f, 0.6f, 0.06f};
    const int n = FramesFor(env.TotalSec(holdSec));
    Samples out(n);
    const float hz = NoteHz(midi);
    float phase = 0, sub = 0;
    Filter lp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float dt = hz / SAMPLE_RATE;
        float s = 0.7f * Saw(phase, dt) + 0.5f * std::sin(TWO_PI * sub);
        phase = std::fmod(phase + dt, 1.0f);
        sub = std::fmod(sub + dt * 0.5f, 1.0f);
        const float cutoff = hz * (2.0f + 10.0f * std::exp(-t * 18.0f));
        s = lp.Process(s, cutoff, 0.6f);
        // Dividing by the curve's value at 1 maps an input of 1 to 1, so drive bends the wave
        // without rescaling that level. With drive 1, an input of 0.5 becomes about 0.91.
        s = std::tanh(s * (1.0f + 2.0f * drive)) / std::tanh(1.0f + 2.0f * drive);
        out[i] = s * env.At(t, holdSec) * velocity;
    }
    return out;
}

Samples Lead(float midi, float holdSec, float velocity) {
    const Envelope env{0.01f, 0.2f, 0.7f, 0.15f};
    const int n = FramesFor(env.TotalSec(holdSec));
    Samples out(n);
    const float hz = NoteHz(midi);
    float phase = 0, phase2 = 0.3f;
    Filter lp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The vibrato of 0.6% grows in over the first third of a second. Because the pitch moves,
        // the phase is summed step by step below; computing it as pitch times t would make it
        // drift.
        const float vib = 1.0f + 0.006f * std::sin(TWO_PI * 5.5f * t) * std::min(1.0f, t * 3.0f);
        const float dt = hz * vib / SAMPLE_RATE;
        float s = 0.6f * Square(phase, dt) + 0.4f * Saw(phase2, dt * 1.003f);
        phase = std::fmod(phase + dt, 1.0f);
        phase2 = std::fmod(phase2 + dt * 1.003f, 1.0f);
        out[i] = lp.Process(s, hz * 6.0f, 0.4f) * env.At(t, holdSec) * velocity;
    }
    return out;
}

Samples Pluck(float midi, float holdSec, float velocity) {
    // A plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
    const float hz = NoteHz(midi);
    const int n = FramesFor(holdSec + 0.4f);
    const int period = std::max(2, static_cast<int>(SAMPLE_RATE / hz));
    Samples line(period);
    Noise noise(static_cast<std::uint32_t>(midi * 977.0f) + 17u);
    for (float& s : line) s = noise.Next();
    Samples out(n);
    int at = 0;
    for (int i = 0; i < n; ++i) {
        const int next = (at + 1) % period;
        const float s = line[at];
        // Averaging with the next sample damps the high partials first and the factor 0.996 drains
        // the rest, so the tone darkens as it fades.
        line[at] = 0.5f * (line[at] + line[next]) * 0.996f;
        at = next;
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float gate = t < holdSec ? 1.0f : std::max(0.0f, 1.0f - (t - holdSec) / 0.4f);
        out[i] = s * gate * velocity * Onset(t);
    }
    return out;
}

Samples Bell(float midi, float holdSec, float velocity) {
    // Two-operator FM with an inharmonic ratio: the metallic ring of a chime.
    const float hz = NoteHz(midi);
    // Rendering three times this length lets the level fall to e^-6.6, about 0.14%, before the
    // buffer ends. Even a very short note rings for 1.2 s.
    const float decay = std::max(0.4f, holdSec);
    const int n = FramesFor(decay * 3.0f);
    Samples out(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float index = 3.0f * std::exp(-t * 4.0f);
        const float mod = std::sin(TWO_PI * hz * 3.5f * t) * index;
        const float amp = std::exp(-t * 2.2f / decay) * std::min(1.0f, t * 400.0f);
        out[i] = (std::sin(TWO_PI * hz * t + mod) + 0.3f * std::sin(TWO_PI * hz * 2.0f * t)) * amp * velocity * 0.7f;
    }
    return out;
}

Samples Brass(float midi, float holdSec, float velocity) {
    const Envelope env{0.04f, 0.1f, 0.85f, 0.12f};
    const int n = FramesFor(env.TotalSec(holdSec));
    Samples out(n);
    const float hz = NoteHz(midi);
    float p1 = 0, p2 = 0.5f;
    Filter lp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float e = env.At(t, holdSec);
        const float dt = hz / SAMPLE_RATE;
        const float s = Saw(p1, dt) + Saw(p2, dt * 1.004f);
        p1 = std::fmod(p1 + dt, 1.0f);
        p2 = std::fmod(p2 + dt * 1.004f, 1.0f);
        // The brass bite: the filter opens with the envelope.
        out[i] = lp.Process(s * 0.5f, hz * (1.0f + 7.0f * e), 0.5f) * e * velocity;
    }
    return out;
}

Samples Kick(float velocity, float punch) {
    const int n = FramesFor(0.45f);
    Samples out(n);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // With punch 1 the pitch drops from 158 Hz towards 48 Hz.
        const float hz = 48.0f + 110.0f * punch * std::exp(-t * 30.0f);
        phase += hz / SAMPLE_RATE;
        // The beater's knock: a short burst that starts from silence (a step would click).
        const float click = t < 0.004f ? std::sin(TWO_PI * 1200.0f * t) * (1.0f - t / 0.004f) * 0.4f : 0.0f;
        out[i] = (std::sin(TWO_PI * phase) * std::exp(-t * 9.0f) + click) * velocity;
    }
    return out;
}

Samples Snare(float velocity, std::uint32_t seed) {
    const int n = FramesFor(0.25f);
    Samples out(n);
    Noise noise(seed);
    Filter hp(Filter::Mode::HighPass);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float tone = std::sin(TWO_PI * 185.0f * t) * std::exp(-t * 30.0f);
        const float rattle = hp.Process(noise.Next(), 1800.0f) * std::exp(-t * 16.0f);
        out[i] = (0.5f * tone + 0.7f * rattle) * velocity * Onset(t);
    }
    return out;
}

Samples HiHat(float velocity, bool open, std::uint32_t seed) {
    // A closed hat decays to about 3% and an open one to about 5% by the end of its buffer. Change
    // a length and its decay rate together, or the cut becomes audible.
    const float len = open ? 0.3f : 0.06f;
    const int n = FramesFor(len);
    Samples out(n);
    Noise noise(seed);
    Filter hp(Filter::Mode::HighPass);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        out[i] = hp.Process(noise.Next(), 7000.0f) * std::exp(-t * (open ? 10.0f : 60.0f)) * velocity * 0.5f * Onset(t);
    }
    return out;
}

void Mix::Add(const Samples& sound, float atSec, float gain) {
    const long frames = static_cast<long>(buffer.size());
    const long start = std::lround(atSec * SAMPLE_RATE);
    for (size_t i = 0; i < sound.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (looped) {
            // The remainder of a negative number is negative in C++: -5 in a 100-frame loop stays
            // -5 and needs the length added to give 95. A looped mix must have at least one frame,
            // as this divides by its length.
            at %= frames;
            if (at < 0) at += frames;
        } else if (at < 0 || at >= frames) {
            continue;
        }
        buffer[static_cast<size_t>(at)] += sound[i] * gain;
    }
}

void Mix::Echo(float delaySec, float feedback, float wet) {
    const size_t n = buffer.size();
    const size_t d = static_cast<size_t>(delaySec * SAMPLE_RATE);
    // A delay under one frame, or one as long as the clip or longer, leaves the mix dry.
    if (d == 0 || d >= n) return;
    std::vector<float> line(n, 0.0f);
    // For a loop the echo line runs twice round the clip so the state at the loop point is
    // the one a listener hears on the second pass.
    const int passes = looped ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < n; ++i) {
            const size_t from = (i + n - d) % n;
            const float prev = (looped || i >= d) ? line[from] : 0.0f;
            // The line stores the dry signal plus its own past, so each repeat is weaker by the
            // feedback. With feedback 0.45 and wet 0.35, repeats come at about 0.35, 0.16 and
            // 0.07.
            line[i] = buffer[i] + prev * feedback;
        }
    }
    // The echo is mixed in only now, because the passes above read the buffer as their dry input.
    for (size_t i = 0; i < n; ++i) {
        const size_t from = (i + n - d) % n;
        const float echo = (looped || i >= d) ? line[from] : 0.0f;
        buffer[i] += echo * wet;
    }
}

void Mix::Normalize(float peak) {
    float loudest = 0;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale by, and dividing by it would fill the clip with invalid
    // numbers.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : buffer) s *= k;
}

void Mix::FadeEnds(float inSec, float outSec) {
    const int n = Frames();
    const int in = std::min(n, FramesFor(inSec));
    // Both fades reach exactly 0 at the outermost frame, even for a length of 0, since FramesFor
    // gives at least one. On a clip shorter than the two together they overlap and multiply.
    const int out = std::min(n, FramesFor(outSec));
    for (int i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace soundgen
