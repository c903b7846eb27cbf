/*
 * Keeps sound clips and the mixer chunks they play from. Load answers from a cache keyed by
 * resource path or reads a file's header, while FromSamples encodes its samples as WAV bytes in
 * memory and bypasses the cache. Both enter the clip in a registry of raw pointers, which the
 * destructor leaves again. MixerChunk makes the chunk on first use with the device open, and
 * ReleaseChunkIfSilent drops it so that a later call rebuilds it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/Resources.h"

#include <bit>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace engine {

namespace {
std::set<AudioClip*>& Live() {
    static std::set<AudioClip*> live;
    return live;
}
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    // The registry must outlive the cache: cached clips leave it when the cache dies at exit.
    Live();
    // std::less<> lets find compare a string_view directly, without building a std::string for
    // each lookup.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
}  // namespace

void AudioClipRegistry::Add(AudioClip* clip) { Live().insert(clip); }
void AudioClipRegistry::Remove(AudioClip* clip) { Live().erase(clip); }
void AudioClipRegistry::ReleaseAllChunks() {
    // Frees even chunks that are sounding, unlike ReleaseChunkIfSilent. Each clip must forget its
    // pointer too, or its destructor would free the chunk again.
    for (AudioClip* clip : Live()) {
        if (void* chunk = clip->MixerChunkIfLoaded()) Mixer::FreeSound(chunk);
        clip->ForgetChunk();
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    // The static's initialiser runs once, so ReleaseUnused is registered on the first Load only.
    static const bool registered = (ResourceCaches::Register(&AudioClip::ReleaseUnused), true);
    (void)registered;
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<std::filesystem::path> file = Resources::Find(resourcePath);
    if (!file) return nullptr;
    // Only the header is read now; the samples when the clip first plays.
    std::optional<WavInfo> wav = WavFile::ReadInfo(*file);
    // A missing file or unreadable header is not cached, so the next Load of that path tries
    // again.
    if (!wav) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::string(resourcePath);
    clip->lengthSec = wav->LengthSec();
    clip->file = std::move(*file);
    clip->fileChannels = wav->channels;
    clip->fileSampleRate = wav->sampleRate;
    clip->fileFrames = wav->frames;
    clip->fileDataOffset = wav->dataOffset;
    AudioClipRegistry::Add(clip.get());
    cache.emplace(clip->name, clip);
    return clip;
}

void AudioClip::ReleaseUnused() {
    // A count of 1 means only the cache still holds the clip; erasing it runs the destructor.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

int AudioClip::CachedCount() { return static_cast<int>(Cache().size()); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const float* samples, int frames, int sampleRate) {
    WavData wav;
    wav.sampleRate = sampleRate;
    wav.channels = 1;
    // A negative frame count is taken as zero, giving a clip without samples.
    wav.samples.assign(samples, samples + (frames > 0 ? frames : 0));
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->lengthSec = wav.LengthSec();
    clip->wavBytes = WavFile::Encode(wav);
    AudioClipRegistry::Add(clip.get());
    return clip;
}

AudioClip::~AudioClip() {
    AudioClipRegistry::Remove(this);
    if (chunk && AudioDevice::IsOpen()) Mixer::FreeSound(chunk);
}

void* AudioClip::MixerChunk() {
    // An existing chunk is returned even with the device closed. With no chunk the answer is then
    // null, and a later call tries again.
    if (chunk || !AudioDevice::IsOpen()) return chunk;
    // Empty wavBytes marks a clip that comes from a file. If the direct read gives null, the
    // mixer's own loader takes over below.
    if (wavBytes.empty()) chunk = ChunkInDeviceFormat();
    if (chunk) return chunk;
    chunk = wavBytes.empty() ? Mixer::LoadWavFile(file.string()) : Mixer::LoadWavBytes(wavBytes);
    return chunk;
}

// True means the clip holds no chunk afterwards; a chunk that is sounding, or held while the
// device is closed, gives false.
bool AudioClip::ReleaseChunkIfSilent() {
    if (!chunk || !AudioDevice::IsOpen()) return chunk == nullptr;
    if (Mixer::IsSounding(chunk)) return false;
    Mixer::FreeSound(chunk);
    chunk = nullptr;
    return true;
}

// Reads samples that already fit the mixer straight into its buffer, with no conversion. Null
// sends MixerChunk to the general loader.
void* AudioClip::ChunkInDeviceFormat() const {
    int rate = 0, channels = 0;
    bool sixteenBit = false;
    if (!Mixer::Spec(&rate, &channels, &sixteenBit)) return nullptr;
    // 16-bit samples in this machine's byte order at the file's rate: only the channels may
    // differ (a mono effect on a stereo mixer), and those are copied across.
    if (!sixteenBit || rate != fileSampleRate || fileChannels < 1 || channels < 1 ||
        (fileChannels != channels && fileChannels != 1) || std::endian::native != std::endian::little)
        return nullptr;
    // Counts what is read and what is reserved separately: 1000 mono frames for a stereo mixer
    // read 2000 bytes into a 4000-byte buffer.
    const std::int64_t samples = fileFrames * fileChannels;
    const std::int64_t bytesOut = fileFrames * channels * 2;
    if (bytesOut <= 0 || bytesOut > 0x7FFFFFFF) return nullptr;
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fileDataOffset));
    std::int16_t* out = Mixer::NewSamples(static_cast<std::size_t>(bytesOut));
    if (!out) return nullptr;
    // A failed open or seek also ends here as a failed read, and the buffer must be given back
    // before leaving.
    if (!in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(samples * 2))) {
        Mixer::FreeSamples(out);
        return nullptr;
    }
    // Mono A B C becomes A A B B C C: C goes to slots 5 and 4, B to 3 and 2, A to 1 and 0.
    if (fileChannels == 1 && channels > 1) {
        // Spread in place from the back, so no sample is overwritten before it is copied.
        for (std::int64_t frame = fileFrames - 1; frame >= 0; --frame)
            for (int c = channels - 1; c >= 0; --c) out[frame * channels + c] = out[frame];
    }
    return Mixer::SoundOfSamples(out, static_cast<std::size_t>(bytesOut));
}

}  // namespace engine
