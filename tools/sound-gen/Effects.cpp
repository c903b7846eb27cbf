/*
 * Synthesises the game's short sound effects, one function per effect. Each sizes a mix, fills
 * sample buffers from oscillators, filtered noise and decay curves or takes ready-made instrument
 * voices, and adds them at start times in seconds. Everything then goes through Finish, which sets
 * the final level, so gains inside an effect matter only relative to each other. Oscillator phases
 * and filters are locals that carry state from sample to sample, so a loop must run in order from
 * the first sample; nothing is shared between effects.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// The cast drops any fraction of a frame, so a buffer can be slightly shorter than the time asked
// for, never longer.
int Frames(float sec) { return static_cast<int>(sec * SAMPLE_RATE); }

// A clean beep: a sine with a little third harmonic, flat with soft edges.
Samples Beep(float hz, float sec) {
    Samples out(static_cast<size_t>(Frames(sec)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The smallest of three ramps wins: up over 5 ms, flat at 1, down over the last 20 ms. At
        // 2.5 ms the factor is 0.5, and 10 ms before the end it is 0.5 again. Starting or stopping
        // at full level would click.
        const float edge = std::min({1.0f, t / 0.005f, (sec - t) / 0.02f});
        out[i] = (std::sin(TWO_PI * hz * t) + 0.2f * std::sin(TWO_PI * hz * 3.0f * t)) * edge;
    }
    return out;
}

// The fade comes before the scaling, so the peak is measured on what will be heard. Effects meant
// to sit lower pass 0.7 or 0.8 instead of the default.
Mix Finish(Mix mix, float peak = 0.89f) {
    mix.FadeEnds(0.001f, 0.01f);
    mix.Normalize(peak);
    return mix;
}
}  // namespace

Mix EffectCountDown1() {
    Mix mix(Frames(0.35f), false);
    mix.Add(Beep(880.0f, 0.18f), 0.0f);
    return Finish(std::move(mix), 0.8f);
}

Mix EffectCountDown2() {
    Mix mix(Frames(1.0f), false);
    Samples tone = Beep(1760.0f, 0.8f);
    // The decay leaves about 30% after 0.8 s (e to the -1.2). The tone is an octave above the
    // first count-down's 880 Hz, which returns underneath on the next lines at 0.4.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] *= std::exp(-static_cast<float>(i) / SAMPLE_RATE * 1.5f);
    mix.Add(tone, 0.0f);
    mix.Add(Beep(880.0f, 0.8f), 0.0f, 0.4f);
    return Finish(std::move(mix));
}

Mix EffectSelect() {
    Mix mix(Frames(0.08f), false);
    Samples click(static_cast<size_t>(Frames(0.06f)));
    Noise noise(5);
    Filter bp(Filter::Mode::BandPass);
    for (size_t i = 0; i < click.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The body fades to under a thousandth within the 60 ms buffer, so its end makes no click.
        // The noise dies faster still and colours only the attack.
        const float body = std::sin(TWO_PI * 1500.0f * t) * std::exp(-t * 120.0f);
        click[i] = body + 0.6f * bp.Process(noise.Next(), 4000.0f, 0.5f) * std::exp(-t * 200.0f);
    }
    mix.Add(click, 0.0f);
    return Finish(std::move(mix), 0.7f);
}

Mix EffectGoToRace() {
    Mix mix(Frames(1.6f), false);
    // The engine: a pulse train whose rate climbs like revs, through a growling low-pass.
    Samples engine(static_cast<size_t>(Frames(1.2f)));
    Filter lp;
    float phase = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The rate rises with the square of time: 40 Hz at the start, 85 Hz at 0.6 s, 220 Hz at
        // 1.2 s.
        const float hz = 40.0f + 120.0f * (t / 1.2f) * (t / 1.2f) * 1.5f;
        // The phase is summed step by step because the rate changes; computing it as rate times
        // time would bend the pitch wrongly. fmod keeps it between 0 and 1, in cycles.
        phase = std::fmod(phase + hz / SAMPLE_RATE, 1.0f);
        // A quarter of the cycle at 1 and three quarters at -0.33 nearly cancel, which keeps the
        // wave centred on zero.
        const float pulse = phase < 0.25f ? 1.0f : -0.33f;
        engine[i] = std::tanh(2.5f * lp.Process(pulse, 300.0f + 1500.0f * t, 0.6f)) * std::min(1.0f, t * 8.0f);
    }
    mix.Add(engine, 0.0f, 0.8f);
    for (int tone : {50, 57, 62}) mix.Add(Brass(static_cast<float>(tone), 0.6f, 0.5f), 0.8f);
    mix.Add(Kick(1.0f, 1.2f), 0.8f);
    return Finish(std::move(mix));
}

Mix EffectGetStar() {
    Mix mix(Frames(1.2f), false);
    const int notes[] = {84, 88, 91, 96};
    // Four rising notes start 70 ms apart, the last at 0.21 s, so the bells ring over one another.
    for (int i = 0; i < 4; ++i) mix.Add(Bell(static_cast<float>(notes[i]), 0.3f, 0.6f), i * 0.07f);
    return Finish(std::move(mix));
}

Mix EffectRaceWin() {
    Mix mix(Frames(2.8f), false);
    struct N { float at; int note; float len; };
    const N fanfare[] = {{0.0f, 60, 0.15f}, {0.18f, 64, 0.15f}, {0.36f, 67, 0.15f}, {0.54f, 72, 0.5f},
                         {1.1f, 67, 0.15f}, {1.28f, 72, 1.2f}};
    // Every note is doubled an octave up at lower strength. The last one starts at 1.28 s, where
    // the pad, drums and bell below also enter; moving it means changing each of those times too.
    for (const N& n : fanfare) {
        mix.Add(Brass(static_cast<float>(n.note), n.len, 0.6f), n.at);
        mix.Add(Brass(static_cast<float>(n.note + 12), n.len, 0.25f), n.at);
    }
    for (int tone : {48, 55, 64, 67}) mix.Add(Pad(static_cast<float>(tone), 1.0f, 0.35f, 0.7f), 1.28f);
    mix.Add(Kick(0.8f), 1.28f);
    mix.Add(Snare(0.6f, 3), 1.28f);
    mix.Add(Bell(96.0f, 0.6f, 0.3f), 1.28f);
    return Finish(std::move(mix));
}

Mix EffectRaceLose() {
    Mix mix(Frames(2.4f), false);
    // Three falling notes, the last one bending down: the classic "you lost".
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) mix.Add(Brass(static_cast<float>(notes[i]), 0.3f, 0.55f), i * 0.4f);
    Samples bend(static_cast<size_t>(Frames(1.2f)));
    Filter lp;
    float phase = 0;
    for (size_t i = 0; i < bend.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Goes on from the three notes before it: starts at 64, one below 65, and slides to 61
        // over 1.2 s. The sine adds a 6 Hz vibrato of 1.5% either way.
        const float hz = NoteHz(64.0f - 3.0f * t / 1.2f) * (1.0f + 0.015f * std::sin(TWO_PI * 6.0f * t));
        phase = std::fmod(phase + hz / SAMPLE_RATE, 1.0f);
        const float env = std::min(1.0f, t * 30.0f) * (1.0f - t / 1.2f);
        // The filter's cutoff follows at four times the pitch, so the tone keeps its colour while
        // it falls. The envelope reaches zero just as the buffer ends.
        bend[i] = lp.Process(2.0f * phase - 1.0f, hz * 4.0f, 0.5f) * env;
    }
    mix.Add(bend, 1.2f, 0.6f);
    mix.Add(Bass(40.0f, 1.0f, 0.5f, 0.3f), 1.2f);
    return Finish(std::move(mix));
}

Mix EffectRegister() {
    Mix mix(Frames(1.3f), false);
    // "Ka": the drawer's metallic clunk.
    Samples clunk(static_cast<size_t>(Frames(0.12f)));
    Noise noise(11);
    Filter bp(Filter::Mode::BandPass);
    for (size_t i = 0; i < clunk.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Noise gives the rattle and the 300 Hz sine the weight. Both are down to about 1.5% at
        // 0.12 s, so the bells starting at 0.1 s are not masked.
        clunk[i] = (bp.Process(noise.Next(), 1200.0f, 0.6f) + 0.5f * std::sin(TWO_PI * 300.0f * t)) * std::exp(-t * 35.0f);
    }
    mix.Add(clunk, 0.0f, 0.8f);
    // "Ching": two bright bells a fifth apart.
    mix.Add(Bell(93.0f, 0.5f, 0.8f), 0.1f);
    mix.Add(Bell(100.0f, 0.5f, 0.5f), 0.1f);
    return Finish(std::move(mix));
}

Mix EffectShiftCue() {
    // Short enough to shift on: a 2.2 kHz click with a bright attack, gone in 60 ms, over a
    // band of noise that gives it the edge of a wood block, so it cuts through the engine.
    Mix mix(Frames(0.12f), false);
    Samples tick(static_cast<size_t>(Frames(0.06f)));
    Noise noise(41);
    Filter bp(Filter::Mode::BandPass);
    for (size_t i = 0; i < tick.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Full level is reached after 0.25 ms, sharp enough to sound like a hit yet not a jump
        // from zero. At 60 ms under half a percent is left.
        const float env = std::exp(-t * 90.0f) * std::min(1.0f, t * 4000.0f);
        tick[i] = (0.8f * std::sin(TWO_PI * 2200.0f * t) + 0.5f * bp.Process(noise.Next(), 3500.0f, 0.8f)) * env;
    }
    mix.Add(tick, 0.0f, 0.9f);
    return Finish(std::move(mix));
}

Mix EffectShiftPerfect() {
    Mix mix(Frames(1.0f), false);
    Samples whoosh(static_cast<size_t>(Frames(0.8f)));
    Noise noise(23);
    Filter bp(Filter::Mode::BandPass);
    for (size_t i = 0; i < whoosh.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float u = t / 0.8f;
        // Squaring holds the sweep low at first: 300 Hz at the start, 1550 Hz halfway, 5300 Hz at
        // the end.
        const float cutoff = 300.0f + 5000.0f * u * u;
        // Loudest at about 0.31 s and silent from about 0.62 s, where min holds the sine at pi.
        // The bells below start at 0.35 s, into the falling half. The max on the next line catches
        // a tiny negative from rounding.
        const float env = std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.3f));
        whoosh[i] = bp.Process(noise.Next(), cutoff, 0.7f) * std::max(0.0f, env);
    }
    mix.Add(whoosh, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) mix.Add(Bell(static_cast<float>(91 + i * 5), 0.2f, 0.25f), 0.35f + i * 0.06f);
    return Finish(std::move(mix));
}

Mix EffectGetReward() {
    Mix mix(Frames(1.6f), false);
    Noise jitter(31);
    for (int i = 0; i < 10; ++i) {
        // Noise serves here as a source of uneven timing and pitch, two draws per bell. The first
        // bell's offset can be negative, hence the clamp to 0 when it is added.
        const float at = i * 0.08f + 0.02f * jitter.Next();
        const float note = 96.0f + (i % 3) * 2.0f + jitter.Next();
        mix.Add(Bell(note, 0.15f, 0.5f), std::max(0.0f, at));
    }
    return Finish(std::move(mix));
}

Mix EffectTireSlip() {
    Mix mix(Frames(1.2f), false);
    // Rubber stick-slip: a narrow, resonant band of noise whose pitch wavers quickly.
    Samples screech(static_cast<size_t>(Frames(1.15f)));
    Noise noise(41);
    // Two filters in series narrow the band more than one would. Each needs its own object because
    // each keeps its own state.
    Filter bp1(Filter::Mode::BandPass), bp2(Filter::Mode::BandPass);
    float phase = 0;
    for (size_t i = 0; i < screech.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Two sines at unrelated rates keep the waver from sounding regular. Together they move
        // the pitch by at most 9%, between 1911 and 2289 Hz.
        const float wobble = 1.0f + 0.06f * std::sin(TWO_PI * 13.0f * t) + 0.03f * std::sin(TWO_PI * 31.0f * t);
        const float hz = 2100.0f * wobble;
        phase = std::fmod(phase + hz / SAMPLE_RATE, 1.0f);
        const float n = noise.Next();
        const float s = bp2.Process(bp1.Process(n, hz, 0.97f), hz, 0.9f) + 0.25f * std::sin(TWO_PI * phase);
        // Fades in over 50 ms and out over the last 0.25 s, reaching zero at the buffer's 1.15 s.
        const float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (1.15f - t) * 4.0f);
        screech[i] = s * env;
    }
    mix.Add(screech, 0.0f);
    return Finish(std::move(mix));
}

Mix EffectHitZombie() {
    Mix mix(Frames(0.6f), false);
    mix.Add(Kick(1.0f, 0.7f), 0.0f);
    Samples splat(static_cast<size_t>(Frames(0.35f)));
    Noise noise(53);
    Filter lp;
    for (size_t i = 0; i < splat.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The cutoff drops from 3400 Hz towards 900 Hz while the level falls, so the hit starts
        // bright and ends dull.
        splat[i] = lp.Process(noise.Next(), 900.0f + 2500.0f * std::exp(-t * 20.0f), 0.8f) * std::exp(-t * 12.0f);
    }
    mix.Add(splat, 0.01f, 0.9f);
    // A short groan as it goes down.
    Samples groan(static_cast<size_t>(Frames(0.3f)));
    float phase = 0;
    for (size_t i = 0; i < groan.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Slides from 140 Hz down to 104 Hz over the 0.3 s.
        phase = std::fmod(phase + (140.0f - 120.0f * t) / SAMPLE_RATE, 1.0f);
        groan[i] = (phase < 0.5f ? 1.0f : -1.0f) * std::exp(-t * 8.0f) * 0.2f;
    }
    mix.Add(groan, 0.05f);
    return Finish(std::move(mix));
}


Mix EffectLaunchPerfect() {
    // A clean getaway: a low roar that opens up and climbs as the car leaves the line, then two
    // bright bells an octave apart on top.
    Mix mix(Frames(1.0f), false);
    Samples roar(static_cast<size_t>(Frames(0.7f)));
    Noise noise(61);
    Filter lp;
    float phase = 0;
    for (size_t i = 0; i < roar.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float u = t / 0.7f;
        phase = std::fmod(phase + (70.0f + 160.0f * u) / SAMPLE_RATE, 1.0f);
        const float saw = 2.0f * phase - 1.0f;
        // A quick rise of about 33 ms, then a squared fall that ends at exactly zero with the
        // buffer: at 0.35 s a quarter is left.
        const float env = std::min(1.0f, t * 30.0f) * (1.0f - u) * (1.0f - u);
        roar[i] = (0.6f * lp.Process(saw, 400.0f + 3000.0f * u, 0.6f) + 0.3f * lp.Process(noise.Next(), 2000.0f, 0.5f)) * env;
    }
    mix.Add(roar, 0.0f, 0.9f);
    mix.Add(Bell(88.0f, 0.25f, 0.5f), 0.15f);
    mix.Add(Bell(100.0f, 0.3f, 0.45f), 0.24f);
    return Finish(std::move(mix));
}

Mix EffectLaunchGood() {
    // A short rising two-note chirp: off the line, nothing more to say.
    Mix mix(Frames(0.5f), false);
    mix.Add(Pluck(81.0f, 0.08f, 0.6f), 0.0f);
    // Starts at 0.08 s, the length given to the first note, so the two follow on without a gap.
    mix.Add(Pluck(88.0f, 0.15f, 0.6f), 0.08f);
    return Finish(std::move(mix), 0.7f);
}

Mix EffectLaunchBog() {
    // The engine choking as the clutch takes up: a low note that sags in pitch with a stutter,
    // a dull thud under it.
    Mix mix(Frames(0.7f), false);
    mix.Add(Kick(0.6f, 0.4f), 0.0f);
    Samples sag(static_cast<size_t>(Frames(0.6f)));
    Filter lp;
    float phase = 0;
    for (size_t i = 0; i < sag.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Sags from 95 Hz to 62 Hz over 0.6 s.
        phase = std::fmod(phase + (95.0f - 55.0f * t) / SAMPLE_RATE, 1.0f);
        // Swings the level between 0.2 and 1.0 eleven times a second. It never reaches zero, so
        // the engine stumbles but does not cut out.
        const float stutter = 0.6f + 0.4f * std::sin(TWO_PI * 11.0f * t);
        const float pulse = phase < 0.35f ? 1.0f : -0.5f;
        sag[i] = lp.Process(pulse, 500.0f, 0.7f) * stutter * std::min(1.0f, t * 40.0f) * std::exp(-t * 3.5f);
    }
    mix.Add(sag, 0.02f, 0.8f);
    return Finish(std::move(mix), 0.8f);
}

}  // namespace soundgen
