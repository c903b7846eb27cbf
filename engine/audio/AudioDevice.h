#pragma once
// AudioDevice: the process's one audio output, opened once by the game (or a test) and shared
// by every AudioSource and ProceduralVoice. It owns the mixer's channels, remembers which
// source started what on each, and applies the master volume on top of each channel's own
// volume. When no device can be opened (no sound card, a CI machine) everything keeps
// working silently: sources still take clips and report lengths, they just play nothing.
// Main thread only, except where a method says otherwise.

#include <string>

namespace engine {

class AudioDevice {
public:
    static constexpr int SAMPLE_RATE = 44100;  // Hz, the mix rate
    static constexpr int CHANNEL_COUNT = 32;   // mixer voices shared by every source
    static constexpr int MIX_CHANNELS_OUT = 1;  // the mix itself is mono, as every sound is

    // Opens the device; headless selects SDL's dummy driver (no output, same timing). True
    // when a device is open afterwards; a second call returns the state of the first.
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    static const std::string& LastError();

    // Master volume [0, 1] over every channel.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Channel bookkeeping for the sources (not for game code). A source is any non-zero
    // owner id; ChannelOwner() tells whether a channel still plays for that owner.
    static int NewOwnerId();
    static void ClaimChannel(int channel, int owner, float volume);
    static void SetChannelVolume(int channel, float volume);
    static bool IsPlayingFor(int channel, int owner);
    static void StopChannel(int channel, int owner);
};

}  // namespace engine
