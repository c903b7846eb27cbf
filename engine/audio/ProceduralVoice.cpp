#include "engine/audio/ProceduralVoice.h"

#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The voice rides on a channel that loops a short block of silence; its effect hook
// replaces that silence with the fill function's samples, and the channel volume then
// applies as for any other sound.
Mix_Chunk* SilentChunk() {
    static std::array<Uint8, 4096> silence{};
    static Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
    return chunk;
}

void EffectHook(int, void* stream, int bytes, void* self) {
    static_cast<ProceduralVoice*>(self)->FillDeviceBlock(stream, bytes);
}
}  // namespace

ProceduralVoice::ProceduralVoice(FillFunction f) : fill(std::move(f)), owner(AudioDevice::NewOwnerId()) {}

ProceduralVoice::~ProceduralVoice() { Stop(); }

bool ProceduralVoice::Start() {
    if (IsPlaying()) return true;
    if (!AudioDevice::IsOpen() || !fill) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) return false;
    Mix_Chunk* chunk = SilentChunk();
    if (!chunk) return false;
    // Start paused so the hook is in place before the first block is mixed.
    const int ch = Mix_PlayChannel(-1, chunk, -1);
    if (ch < 0) return false;
    Mix_Pause(ch);
    if (Mix_RegisterEffect(ch, EffectHook, nullptr, this) == 0) {
        Mix_HaltChannel(ch);
        return false;
    }
    channel = ch;
    AudioDevice::ClaimChannel(channel, owner, volume);
    Mix_Resume(ch);
    return true;
}

void ProceduralVoice::Stop() {
    if (channel < 0) return;
    if (AudioDevice::IsOpen()) {
        // Unregistering takes the mixer's lock: once it returns the hook never runs again.
        Mix_UnregisterEffect(channel, EffectHook);
        AudioDevice::StopChannel(channel, owner);
    }
    channel = -1;
}

bool ProceduralVoice::IsPlaying() const { return channel >= 0 && AudioDevice::IsPlayingFor(channel, owner); }

void ProceduralVoice::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (channel >= 0) AudioDevice::SetChannelVolume(channel, volume);
}

void ProceduralVoice::FillDeviceBlock(void* stream, int bytes) {
    int frequency = AudioDevice::SAMPLE_RATE, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (channels < 1) return;
    const int frames = bytes / static_cast<int>(sizeof(Sint16)) / channels;
    thread_local std::vector<float> mono;
    mono.assign(static_cast<size_t>(frames), 0.0f);
    fill(mono.data(), frames, frequency);
    auto* out = static_cast<Sint16*>(stream);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<Sint16>(std::lround(std::clamp(mono[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
}

}  // namespace engine
