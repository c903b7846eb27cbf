// The mixer over SDL_mixer (see engine/audio/Mixer.h).
#include "engine/audio/Mixer.h"

#include "engine/audio/ProceduralVoice.h"
#include "engine/platform/SdlLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>

namespace engine {

namespace {
Mix_Chunk* ChunkOf(MixerSound sound) { return static_cast<Mix_Chunk*>(sound); }

// A voice rides on a channel that loops a short block of silence; its effect hook replaces
// that silence with the voice's samples, and the channel volume then applies as for any other
// sound.
Mix_Chunk* SilentChunk() {
    static std::array<Uint8, 4096> silence{};
    static Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
    return chunk;
}

void EffectHook(int, void* stream, int bytes, void* voice) {
    static_cast<ProceduralVoice*>(voice)->FillDeviceBlock(stream, bytes);
}
}  // namespace

bool Mixer::Open(bool headless, int sampleRate, int outputChannels, int voices, std::string* error) {
    SdlLog::Route();
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, outputChannels, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(voices);
    return true;
}

void Mixer::HaltAll() { Mix_HaltChannel(-1); }

void Mixer::Close() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::Spec(int* sampleRate, int* channels, bool* sixteenBitNative) {
    int rate = 0, count = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &count) == 0) return false;
    if (sampleRate) *sampleRate = rate;
    if (channels) *channels = count;
    if (sixteenBitNative) *sixteenBitNative = format == AUDIO_S16SYS;
    return true;
}

void Mixer::ApplyVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool Mixer::IsPlaying(int channel) { return Mix_Playing(channel) != 0; }

void Mixer::Halt(int channel) { Mix_HaltChannel(channel); }

int Mixer::Play(MixerSound sound, bool loop) { return Mix_PlayChannel(-1, ChunkOf(sound), loop ? -1 : 0); }

bool Mixer::IsSounding(MixerSound sound) {
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == sound) return true;
    return false;
}

MixerSound Mixer::LoadWavFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

MixerSound Mixer::LoadWavBytes(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

std::int16_t* Mixer::NewSamples(std::size_t bytes) { return static_cast<std::int16_t*>(SDL_malloc(bytes)); }

void Mixer::FreeSamples(std::int16_t* samples) { SDL_free(samples); }

MixerSound Mixer::SoundOfSamples(std::int16_t* samples, std::size_t bytes) {
    // As the mixer makes its own: the buffer is the mixer's to free with the chunk.
    auto* made = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!made) {
        SDL_free(samples);
        return nullptr;
    }
    made->allocated = 1;
    made->abuf = reinterpret_cast<Uint8*>(samples);
    made->alen = static_cast<Uint32>(bytes);
    made->volume = MIX_MAX_VOLUME;
    return made;
}

void Mixer::FreeSound(MixerSound sound) { Mix_FreeChunk(ChunkOf(sound)); }

int Mixer::StartVoiceChannel(ProceduralVoice* voice) {
    Mix_Chunk* chunk = SilentChunk();
    if (!chunk) return -1;
    // Start paused so the hook is in place before the first block is mixed.
    const int channel = Mix_PlayChannel(-1, chunk, -1);
    if (channel < 0) return -1;
    Mix_Pause(channel);
    if (Mix_RegisterEffect(channel, EffectHook, nullptr, voice) == 0) {
        Mix_HaltChannel(channel);
        return -1;
    }
    return channel;
}

void Mixer::Resume(int channel) { Mix_Resume(channel); }

// Unregistering takes the mixer's lock: once it returns the hook never runs again.
void Mixer::UnhookVoiceChannel(int channel) { Mix_UnregisterEffect(channel, EffectHook); }

}  // namespace engine
