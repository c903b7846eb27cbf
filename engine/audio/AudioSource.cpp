/*
 * Turns clips into sounds on mixer channels and remembers each as a voice. A channel is claimed
 * under this source's owner id once the mixer grants it, and a voice counts as live only while the
 * device reports that owner playing there. Finished voices stay listed until the next Prune or
 * Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() : owner(AudioDevice::NewOwnerId()) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    // Drops finished voices first, since their channels may by now belong to another source whose
    // volume must not change.
    Prune();
    for (const Voice& voice : voices) AudioDevice::SetChannelVolume(voice.channel, volume * voice.volumeScale);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    // Counted before the chunk is requested, so a start that makes no sound still counts.
    ++playCount;
    void* chunk = clip->MixerChunk();
    if (!chunk) {
        // No device: a looping clip counts as playing so the music logic behaves the same.
        silentLoopPlaying = loop;
        return;
    }
    const int channel = Mixer::Play(chunk, loop);
    if (channel < 0) return;
    AudioDevice::ClaimChannel(channel, owner, volume);
    voices.push_back({channel, 1.0f, clip});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    void* chunk = shot->MixerChunk();
    if (!chunk) return;
    // A one-shot that ended on channel 3 must leave the list before a new one lands there; with
    // both entries under the same owner, SoundingCount would report 2 for one sound.
    Prune();
    const int channel = Mixer::Play(chunk, false);
    if (channel < 0) return;
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    AudioDevice::ClaimChannel(channel, owner, volume * scale);
    voices.push_back({channel, scale, shot});
}

void AudioSource::Stop() {
    for (const Voice& voice : voices) AudioDevice::StopChannel(voice.channel, owner);
    voices.clear();
    silentLoopPlaying = false;
}

bool AudioSource::IsPlaying() const {
    if (silentLoopPlaying) return true;
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return AudioDevice::IsPlayingFor(v.channel, owner); });
}

int AudioSource::SoundingCount() const {
    const auto n = std::count_if(voices.begin(), voices.end(),
                                 [&](const Voice& v) { return AudioDevice::IsPlayingFor(v.channel, owner); });
    return static_cast<int>(n) + (silentLoopPlaying ? 1 : 0);
}

void AudioSource::Prune() {
    std::erase_if(voices, [&](const Voice& v) { return !AudioDevice::IsPlayingFor(v.channel, owner); });
}

}  // namespace engine
