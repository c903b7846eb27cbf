// sound-gen: writes every music track and effect of the game as 16-bit mono WAV under
// <output>/Sounds/... Run by the build; deterministic, so rebuilding changes nothing.
//   usage: sound-gen <resource folder>

#include "Effects.h"
#include "Music.h"
#include "engine/audio/WavFile.h"
#include "presentation/AudioClips.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Walks a table that pairs each clip's path with the function that composes it, rendering and
// writing one clip per pass. A clip that can't be written is reported and counted while the rest
// still go out, and the exit code tells the outcomes apart: 0 when all were written, 1 when a
// write failed, 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-gen <resource folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    using Make = std::function<soundgen::Mix()>;
    // The SE index alone ties a sound to its file, and it departs from the order in Effects.h:
    // EffectShiftCue sits at 12, after EffectHitZombie. All makers share one signature, so a
    // swapped pair still compiles.
    const std::vector<std::pair<std::string_view, Make>> clips = {
        {AudioClips::BGM_OPENING, soundgen::MusicOpening},
        {AudioClips::BGM_TOP, soundgen::MusicTop},
        {AudioClips::BGM_RACE, soundgen::MusicRace},
        {AudioClips::AMBIENT_RAIN, soundgen::AmbientRain},
        {AudioClips::SE[0], soundgen::EffectCountDown1},
        {AudioClips::SE[1], soundgen::EffectCountDown2},
        {AudioClips::SE[2], soundgen::EffectSelect},
        {AudioClips::SE[3], soundgen::EffectGoToRace},
        {AudioClips::SE[4], soundgen::EffectGetStar},
        {AudioClips::SE[5], soundgen::EffectRaceWin},
        {AudioClips::SE[6], soundgen::EffectRaceLose},
        {AudioClips::SE[7], soundgen::EffectRegister},
        {AudioClips::SE[8], soundgen::EffectShiftPerfect},
        {AudioClips::SE[9], soundgen::EffectGetReward},
        {AudioClips::SE[10], soundgen::EffectTireSlip},
        {AudioClips::SE[11], soundgen::EffectHitZombie},
        {AudioClips::SE[12], soundgen::EffectShiftCue},
        {AudioClips::SE[13], soundgen::EffectLaunchPerfect},
        {AudioClips::SE[14], soundgen::EffectLaunchGood},
        {AudioClips::SE[15], soundgen::EffectLaunchBog},
    };
    int failures = 0;
    for (const auto& [path, make] : clips) {
        const soundgen::Mix mix = make();
        engine::WavData wav;
        wav.sampleRate = soundgen::SAMPLE_RATE;
        // A Mix holds one float per frame, so its buffer passes as mono without interleaving.
        wav.channels = 1;
        wav.samples = mix.Data();
        std::string error;
        // The clip path must be relative, since joining an absolute one would discard root.
        const std::filesystem::path file = root / (std::string(path) + ".wav");
        if (!engine::WavFile::Write(file, wav, &error)) {
            std::fprintf(stderr, "sound-gen: %s\n", error.c_str());
            ++failures;
        }
    }
    // One failed clip out of twenty is enough to return 1.
    return failures == 0 ? 0 : 1;
}
