#pragma once
// Mixer: the audio device's mixer in the engine's own types, private to engine/audio. The
// device, the clips, the sources and the procedural voices keep their logic in their own files
// and reach the mixer only through these calls; engine/audio/SdlMixer.cpp is the one
// implementation (SDL_mixer). A decoded sound is a `MixerSound` handle, owned by the clip that
// asked for it and freed through FreeSound. Main thread only, except where a call says otherwise.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class ProceduralVoice;

using MixerSound = void*;

class Mixer {
public:
    // Starts the audio subsystem and opens the mixer: 16-bit samples in this machine's byte
    // order at sampleRate, outputChannels wide, with `voices` mixing channels. headless selects
    // the dummy driver (no output, same timing). False with the reason when it cannot.
    static bool Open(bool headless, int sampleRate, int outputChannels, int voices, std::string* error);
    // Stops every channel (before the clips let go of their sounds).
    static void HaltAll();
    // Closes the mixer and the audio subsystem.
    static void Close();

    // What the open mixer plays: false (and nothing written) when no mixer is open.
    // sixteenBitNative: 16-bit samples in this machine's byte order. Any thread.
    static bool Spec(int* sampleRate, int* channels, bool* sixteenBitNative);

    // A channel's own volume, [0, 1].
    static void ApplyVolume(int channel, float volume);
    static bool IsPlaying(int channel);
    static void Halt(int channel);
    // Plays the sound on a free channel, looping for ever or once; the channel, or -1.
    static int Play(MixerSound sound, bool loop);
    // True while some channel plays the sound.
    static bool IsSounding(MixerSound sound);

    // A sound decoded by the mixer from a WAV file, or from WAV bytes in memory; null when it
    // cannot be read or decoded.
    static MixerSound LoadWavFile(const std::string& path);
    static MixerSound LoadWavBytes(const std::string& bytes);
    // A buffer of `bytes` for samples already in the mixer's format (null when out of memory),
    // made into a sound by SoundOfSamples, which takes it (and frees it when it fails).
    static std::int16_t* NewSamples(std::size_t bytes);
    static void FreeSamples(std::int16_t* samples);
    static MixerSound SoundOfSamples(std::int16_t* samples, std::size_t bytes);
    static void FreeSound(MixerSound sound);

    // A channel that loops silence, paused, with the voice's FillDeviceBlock hooked on it to
    // replace that silence (on the audio thread); -1 when it cannot. Resume it once claimed.
    static int StartVoiceChannel(ProceduralVoice* voice);
    static void Resume(int channel);
    // Takes the voice's hook off the channel; once it returns the hook never runs again.
    static void UnhookVoiceChannel(int channel);
};

}  // namespace engine
