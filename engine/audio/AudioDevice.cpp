/*
 * Keeps one process-wide record of the output: whether it is open, which owner last claimed each
 * channel, and each channel's own volume beside the master. Players start a sound through the
 * mixer, then claim its channel here, and later queries and stops compare the stored owner first.
 * Volumes are stored even while closed, but reach the mixer only when open.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
struct DeviceState {
    bool attempted = false;
    bool open = false;
    std::string error;
    float master = 1.0f;
    // Starts at 1, so 0 in owners can mean that nobody holds the channel.
    int nextOwner = 1;
    std::array<int, AudioDevice::CHANNEL_COUNT> owners{};
    std::array<float, AudioDevice::CHANNEL_COUNT> volumes{};
};
DeviceState& State() {
    static DeviceState state;
    return state;
}
bool ValidChannel(int channel) { return channel >= 0 && channel < AudioDevice::CHANNEL_COUNT; }
void Apply(int channel) {
    const DeviceState& s = State();
    // A channel at 0.5 under a master of 0.5 reaches the mixer as 0.25; the stored 0.5 is
    // untouched, so raising the master later brings it back.
    const float v = std::clamp(s.volumes[static_cast<size_t>(channel)] * s.master, 0.0f, 1.0f);
    Mixer::ApplyVolume(channel, v);
}
}  // namespace

bool AudioDevice::Open(bool headless) {
    DeviceState& s = State();
    // A failed attempt is remembered too: later calls return false without retrying until Close
    // clears the flag.
    if (s.attempted) return s.open;
    s.attempted = true;
    // One channel: every sound of the game is mono, and a decoded sound in a stereo mix is the
    // same samples twice (a music track alone is megabytes). The system plays it on both sides.
    if (!Mixer::Open(headless, SAMPLE_RATE, MIX_CHANNELS_OUT, CHANNEL_COUNT, &s.error)) return false;
    s.open = true;
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.open) {
        // Sounds are freed only after playback halts, and while the mixer is still open.
        Mixer::HaltAll();
        AudioClipRegistry::ReleaseAllChunks();
        Mixer::Close();
    }
    s.open = false;
    s.attempted = false;
    s.owners.fill(0);
}

bool AudioDevice::IsOpen() { return State().open; }
const std::string& AudioDevice::LastError() { return State().error; }

void AudioDevice::SetMasterVolume(float volume) {
    DeviceState& s = State();
    s.master = std::clamp(volume, 0.0f, 1.0f);
    if (!s.open) return;
    for (int c = 0; c < CHANNEL_COUNT; ++c) Apply(c);
}

float AudioDevice::MasterVolume() { return State().master; }

int AudioDevice::NewOwnerId() { return State().nextOwner++; }

void AudioDevice::ClaimChannel(int channel, int owner, float volume) {
    if (!ValidChannel(channel)) return;
    State().owners[static_cast<size_t>(channel)] = owner;
    SetChannelVolume(channel, volume);
}

void AudioDevice::SetChannelVolume(int channel, float volume) {
    if (!ValidChannel(channel)) return;
    State().volumes[static_cast<size_t>(channel)] = volume;
    if (State().open) Apply(channel);
}

bool AudioDevice::IsPlayingFor(int channel, int owner) {
    if (!ValidChannel(channel) || !State().open) return false;
    return State().owners[static_cast<size_t>(channel)] == owner && Mixer::IsPlaying(channel);
}

void AudioDevice::StopChannel(int channel, int owner) {
    if (!ValidChannel(channel) || !State().open) return;
    // Channels are reused, so the one a source remembers may now carry another owner's sound,
    // which must go on playing.
    if (State().owners[static_cast<size_t>(channel)] != owner) return;
    Mixer::Halt(channel);
    State().owners[static_cast<size_t>(channel)] = 0;
}

}  // namespace engine
