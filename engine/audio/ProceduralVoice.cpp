#include "engine/audio/ProceduralVoice.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

ProceduralVoice::ProceduralVoice(FillFunction f) : fill(std::move(f)), owner(AudioDevice::NewOwnerId()) {}

ProceduralVoice::~ProceduralVoice() { Stop(); }

bool ProceduralVoice::Start() {
    if (IsPlaying()) return true;
    if (!AudioDevice::IsOpen() || !fill) return false;
    bool sixteenBit = false;
    if (!Mixer::Spec(nullptr, nullptr, &sixteenBit) || !sixteenBit) return false;
    // The voice rides on a channel that loops silence, replaced block by block with the fill
    // function's samples; the channel volume then applies as for any other sound. It starts
    // paused, so the hook is in place before the first block is mixed.
    const int ch = Mixer::StartVoiceChannel(this);
    if (ch < 0) return false;
    channel = ch;
    AudioDevice::ClaimChannel(channel, owner, volume);
    Mixer::Resume(ch);
    return true;
}

void ProceduralVoice::Stop() {
    if (channel < 0) return;
    if (AudioDevice::IsOpen()) {
        // Once the hook is off the channel it never runs again.
        Mixer::UnhookVoiceChannel(channel);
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
    Mixer::Spec(&frequency, &channels, nullptr);
    if (channels < 1) return;
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / channels;
    thread_local std::vector<float> mono;
    mono.assign(static_cast<size_t>(frames), 0.0f);
    fill(mono.data(), frames, frequency);
    auto* out = static_cast<std::int16_t*>(stream);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mono[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
}

}  // namespace engine
