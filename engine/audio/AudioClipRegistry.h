#pragma once
// Private to engine/audio: lets the device free every clip's decoded sound before it closes,
// so no clip holds mixer memory past the mixer's life.

namespace engine {

class AudioClip;

class AudioClipRegistry {
public:
    static void Add(AudioClip* clip);
    static void Remove(AudioClip* clip);
    static void ReleaseAllChunks();
};

}  // namespace engine
