#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/platform/SdlLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
struct DeviceState {
    bool attempted = false;
    bool open = false;
    std::string error;
    float master = 1.0f;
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
    const float v = std::clamp(s.volumes[static_cast<size_t>(channel)] * s.master, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}
}  // namespace

bool AudioDevice::Open(bool headless) {
    DeviceState& s = State();
    if (s.attempted) return s.open;
    s.attempted = true;
    SdlLog::Route();
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.error = SDL_GetError();
        return false;
    }
    // One channel: every sound of the game is mono, and a decoded sound in a stereo mix is the
    // same samples twice (a music track alone is megabytes). The system plays it on both sides.
    if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, MIX_CHANNELS_OUT, 1024) != 0) {
        s.error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    s.open = true;
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.open) {
        Mix_HaltChannel(-1);
        AudioClipRegistry::ReleaseAllChunks();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    return State().owners[static_cast<size_t>(channel)] == owner && Mix_Playing(channel) != 0;
}

void AudioDevice::StopChannel(int channel, int owner) {
    if (!ValidChannel(channel) || !State().open) return;
    if (State().owners[static_cast<size_t>(channel)] != owner) return;
    Mix_HaltChannel(channel);
    State().owners[static_cast<size_t>(channel)] = 0;
}

}  // namespace engine
