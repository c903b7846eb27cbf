#pragma once
// AudioSource: a player of clips with its own volume, like a speaker placed in a scene. A
// music source sets a clip, loops it and plays it; an effect source fires clips with
// PlayOneShot, each on its own mixer channel, so quick effects overlap instead of cutting
// each other off. Stop() silences everything the source started. Owned by whoever plays
// through it (a scene object's component); destroying it stops its sounds.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) { this->clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetLoop(bool loop) { this->loop = loop; }
    bool Loop() const { return loop; }

    // Volume [0, 1]; applies at once to what is playing.
    void SetVolume(float volume);
    float Volume() const { return volume; }

    // Starts the set clip from its beginning, stopping what this source played before.
    void Play();
    // Plays a clip once on top of whatever this source is playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    // True while any sound this source started is still sounding. With no device open,
    // true from Play() until Stop() for a looping clip (the source believes it plays), and
    // false for one-shots.
    bool IsPlaying() const;
    // How many sounds this source started are still sounding (overlapping one-shots count
    // one each).
    int SoundingCount() const;
    // How many times Play() has (re)started the clip: lets a caller tell a restart from a
    // track that simply went on.
    int PlayCount() const { return playCount; }

private:
    void Prune();
    struct Voice {
        int channel;
        float volumeScale;
        std::shared_ptr<AudioClip> clip;  // kept alive while it sounds: freeing it would cut it off
    };
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    int owner = 0;
    int playCount = 0;
    bool silentLoopPlaying = false;
    mutable std::vector<Voice> voices;
};

}  // namespace engine
