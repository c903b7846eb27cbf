/*
 * Builds three looping songs and a rain loop out of Synth instruments. Each song sets up a time
 * grid, opens a wrapping Mix of exactly the grid's length, adds notes at the times the grid gives,
 * then applies echo and scales the peak. That closing order matters, because echo changes the
 * level. Notes that ring past the last bar are folded onto the first by the Mix, so their tails
 * need no trimming. The noise seeds are fixed constants, so a rerun gives the same tracks.
 */
#include "Music.h"

#include <cmath>
#include <vector>

namespace soundgen {

namespace {

// Time grid of one song: beats to seconds, and the exact frame count of whole bars.
struct Grid {
    float bpm;
    int bars;
    float Beat(float beats) const { return beats * 60.0f / bpm; }
    float Bar(int bar, float beat = 0) const { return Beat(bar * 4.0f + beat); }
    // Rounding rather than truncating keeps float error from losing a frame and moving the loop
    // point. Twelve bars at 120 BPM are 48 beats, 24 seconds or 1,058,400 frames.
    int Frames() const { return static_cast<int>(std::lround(Beat(bars * 4.0f) * SAMPLE_RATE)); }
};

struct Chord {
    int root;                // MIDI note of the bass root
    std::vector<int> tones;  // MIDI notes of the voicing
};

}  // namespace

Mix MusicOpening() {
    const Grid g{72.0f, 8};
    Mix mix(g.Frames(), true);
    const Chord chords[4] = {{33, {57, 60, 64}}, {29, {53, 57, 60}}, {26, {50, 53, 57}}, {28, {52, 56, 59}}};
    for (int c = 0; c < 4; ++c) {
        const float at = g.Bar(c * 2);
        // A pad lasts 6.25 s plus a 1.2 s release, while chords start 6.67 s apart, so neighbours
        // overlap briefly and the last one fades out over the first.
        for (int tone : chords[c].tones) mix.Add(Pad(static_cast<float>(tone), g.Beat(7.5f), 0.22f, 0.15f), at);
        mix.Add(Bass(static_cast<float>(chords[c].root), g.Beat(7.8f), 0.35f, 0.1f), at);
    }
    // A lone chime melody, one phrase per chord.
    struct N { float beat; int note; float len; };
    const N melody[] = {
        {0, 76, 2}, {3, 72, 1},   {4, 71, 3},  {8, 72, 2},  {11, 69, 1}, {12, 65, 3},
        {16, 74, 2}, {19, 72, 1}, {20, 69, 3}, {24, 68, 2}, {27, 71, 1}, {28, 64, 4},
    };
    for (const N& n : melody) mix.Add(Bell(static_cast<float>(n.note), g.Beat(n.len), 0.35f), g.Beat(n.beat));
    // A slow heartbeat under it all.
    for (int bar = 0; bar < g.bars; ++bar) {
        mix.Add(Kick(0.45f, 0.4f), g.Bar(bar, 0.0f));
        mix.Add(Kick(0.3f, 0.4f), g.Bar(bar, 0.45f));
    }
    mix.Echo(g.Beat(0.75f), 0.45f, 0.35f);
    mix.Normalize(0.85f);
    return mix;
}

Mix MusicTop() {
    const Grid g{120.0f, 12};
    Mix mix(g.Frames(), true);
    const Chord chords[4] = {{40, {64, 67, 71}}, {36, {60, 64, 67}}, {43, {62, 67, 71}}, {38, {62, 66, 69}}};
    // Every snare and hat takes the next seed, so repeated hits do not share one noise pattern.
    // Inserting a hit changes the noise of all those after it.
    std::uint32_t seed = 100;
    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& ch = chords[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            mix.Add(Kick(0.9f), g.Bar(bar, static_cast<float>(beat)));
            if (beat % 2 == 1) mix.Add(Snare(0.55f, ++seed), g.Bar(bar, static_cast<float>(beat)));
            mix.Add(HiHat(0.35f, false, ++seed), g.Bar(bar, beat + 0.0f));
            mix.Add(HiHat(beat == 3 ? 0.4f : 0.3f, beat == 3, ++seed), g.Bar(bar, beat + 0.5f));
        }
        for (int e = 0; e < 8; ++e) {
            const int note = ch.root + ((e % 4 == 3) ? 12 : 0);
            mix.Add(Bass(static_cast<float>(note), g.Beat(0.4f), 0.55f, 0.5f), g.Bar(bar, e * 0.5f));
        }
        for (int s = 0; s < 16; ++s) {
            // Climbs the three chord tones, then the same three an octave up: 64, 67, 71, 76, 79,
            // 83 for the first chord. The figure restarts with each bar, and every voicing needs
            // three tones.
            const int tone = ch.tones[static_cast<size_t>(s % 3)] + ((s / 3) % 2 ? 12 : 0);
            mix.Add(Pluck(static_cast<float>(tone), g.Beat(0.22f), 0.22f), g.Bar(bar, s * 0.25f));
        }
        for (int tone : ch.tones) mix.Add(Pad(static_cast<float>(tone), g.Beat(3.6f), 0.1f, 0.5f), g.Bar(bar));
    }
    // The hook enters after the first four bars and plays twice.
    struct N { float beat; int note; float len; };
    const N hook[] = {
        {0, 79, 1}, {1, 78, 0.5f}, {1.5f, 76, 1.5f}, {4, 76, 0.5f}, {4.5f, 79, 0.5f}, {5, 83, 1.5f},
        {8, 81, 1}, {9, 79, 0.5f}, {9.5f, 78, 1.5f}, {12, 74, 0.5f}, {12.5f, 76, 0.5f}, {13, 78, 2.5f},
    };
    // Counted from zero, bars 4 and 8 both begin a chord cycle, so the 16-beat hook meets the same
    // chords twice.
    for (int pass = 0; pass < 2; ++pass)
        for (const N& n : hook)
            mix.Add(Lead(static_cast<float>(n.note), g.Beat(n.len * 0.9f), 0.22f), g.Bar(4 + pass * 4) + g.Beat(n.beat));
    mix.Echo(g.Beat(0.75f), 0.3f, 0.2f);
    mix.Normalize(0.85f);
    return mix;
}

Mix MusicRace() {
    const Grid g{150.0f, 16};
    Mix mix(g.Frames(), true);
    const Chord chords[4] = {{38, {62, 65, 69}}, {34, {58, 62, 65}}, {36, {60, 64, 67}}, {33, {61, 64, 69}}};
    std::uint32_t seed = 500;
    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& ch = chords[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            mix.Add(Kick(1.0f, 1.2f), g.Bar(bar, static_cast<float>(beat)));
            if (beat % 2 == 1) mix.Add(Snare(0.8f, ++seed), g.Bar(bar, static_cast<float>(beat)));
            for (int s = 0; s < 4; ++s) {
                // In every second bar the hat halfway through each beat is open. The closed hat a
                // sixteenth later does not cut it off, as the mix only sums.
                const bool open = s == 2 && bar % 2 == 1;
                mix.Add(HiHat(s == 0 ? 0.4f : 0.25f, open, ++seed), g.Bar(bar, beat + s * 0.25f));
            }
        }
        mix.Add(Kick(0.7f, 1.2f), g.Bar(bar, 2.75f));
        // Galloping sixteenth bass with an octave kick at the end of the bar.
        for (int s = 0; s < 16; ++s) {
            const int note = ch.root + (s >= 14 ? 12 : 0);
            mix.Add(Bass(static_cast<float>(note), g.Beat(0.2f), s % 4 == 0 ? 0.7f : 0.5f, 1.6f), g.Bar(bar, s * 0.25f));
        }
        // Brass stabs on the chord change, and a pad underneath.
        for (int tone : ch.tones) {
            mix.Add(Brass(static_cast<float>(tone), g.Beat(0.4f), 0.22f), g.Bar(bar, 0.0f));
            mix.Add(Brass(static_cast<float>(tone), g.Beat(0.3f), 0.16f), g.Bar(bar, 2.5f));
            mix.Add(Pad(static_cast<float>(tone - 12), g.Beat(3.7f), 0.08f, 0.6f), g.Bar(bar));
        }
    }
    // The lead: a tense riff over the second half.
    struct N { float beat; int note; float len; };
    const N riff[] = {
        {0, 74, 0.5f}, {0.5f, 77, 0.5f}, {1, 81, 1}, {2, 79, 0.5f}, {2.5f, 77, 0.5f}, {3, 76, 1},
        {4, 74, 0.5f}, {4.5f, 77, 0.5f}, {5, 82, 1.5f}, {6.5f, 81, 0.5f}, {7, 79, 1},
        {8, 76, 0.5f}, {8.5f, 79, 0.5f}, {9, 84, 1}, {10, 82, 0.5f}, {10.5f, 81, 0.5f}, {11, 79, 1},
        {12, 81, 1}, {13, 76, 1}, {14, 73, 1}, {15, 76, 1},
    };
    // The passes start at bars 8 and 12, so the second ends with the song. Its last note begins
    // one beat before the end, and its release spills about 0.09 s into the start.
    for (int pass = 0; pass < 2; ++pass)
        for (const N& n : riff)
            mix.Add(Lead(static_cast<float>(n.note), g.Beat(n.len * 0.85f), 0.26f), g.Bar(8 + pass * 4) + g.Beat(n.beat));
    mix.Echo(g.Beat(0.5f), 0.25f, 0.15f);
    mix.Normalize(0.85f);
    return mix;
}

Mix AmbientRain() {
    const int frames = 10 * SAMPLE_RATE;
    Mix mix(frames, true);
    // A bed of hiss: noise through a band-pass, two passes round the loop so the filter has
    // settled by the loop point.
    Samples bed(static_cast<size_t>(frames));
    Noise noise(77);
    Filter bp(Filter::Mode::BandPass);
    Filter lp;
    // Both passes write the same frames, so the second replaces the first and the filters' start
    // from zero is not heard.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < frames; ++i)
            bed[static_cast<size_t>(i)] = lp.Process(bp.Process(noise.Next(), 2500.0f, 0.2f), 6000.0f);
    mix.Add(bed, 0.0f, 0.6f);
    // Drops: short filtered ticks scattered over the loop.
    Noise when(99);
    for (int d = 0; d < 400; ++d) {
        // Three draws per drop, in this order, set time, pitch and gain: -1 to 1 becomes 0 to 10
        // s, 2000 to 5000 Hz and 0.05 to 0.25. One more draw in the loop would move all later
        // drops.
        const float at = (when.Next() * 0.5f + 0.5f) * 10.0f;
        const float pitch = 2000.0f + 3000.0f * (when.Next() * 0.5f + 0.5f);
        Samples drop(static_cast<size_t>(SAMPLE_RATE / 50));
        for (size_t i = 0; i < drop.size(); ++i) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            // The decay reaches e^-6, about 0.25%, by the end of the 20 ms buffer, so stopping
            // there is not heard as a click.
            drop[i] = std::sin(6.2831853f * pitch * t) * std::exp(-t * 300.0f);
        }
        mix.Add(drop, at, 0.15f + 0.1f * when.Next());
    }
    mix.Normalize(0.6f);
    return mix;
}

}  // namespace soundgen
