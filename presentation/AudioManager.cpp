/*
 * Plays the game's looping track through one source and its overlapping effects through another,
 * both held by child objects. Ensure builds those children before it adds the manager, because
 * Init looks them up by name and then loads the clips into the members. A play request checks the
 * matching switch, turns its enum value into a clip through ClipOf and hands that clip to the
 * source. The music source's clip doubles as the record of the selected track, which PlayBGM,
 * GetCurrentBGMType and BGMType::Current read. Fades move that same source's volume through a
 * tween with a fixed id.
 */
#include "presentation/AudioManager.h"

#include "core/ConfigManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "presentation/AudioClips.h"


AudioManager& AudioManager::Ensure(engine::World& world) {
    // A manager already there is returned before the device is touched, so calls that find one do
    // not try to open the device again.
    if (AudioManager* kept = world.FindObjectOfType<AudioManager>(true)) return *kept;
    // Sound is a bonus: without a device everything plays the same, silent.
    if (!engine::AudioDevice::IsOpen() && !engine::AudioDevice::Open(false))
        engine::Log::Warning("audio", "no sound: " + engine::AudioDevice::LastError());
    engine::GameObject& object = world.CreateGameObject("AudioManager");
    // The children must exist under these exact names before Init runs, as it finds them by name
    // and leaves a source pointer null when one is missing.
    for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
        world.CreateGameObject(name, &object.GetTransform()).AddComponent<engine::AudioSourceComponent>();
    return object.AddComponent<AudioManager>();
}

void AudioManager::Init() {
    // Gives null when the child or its component is missing. The play, fade, stop and volume
    // methods test for that, so a manager without sources is silent but usable.
    auto findSource = [&](std::string_view name) -> engine::AudioSource* {
        engine::Transform* child = GetTransform().Find(name);
        if (!child) return nullptr;
        auto* component = child->GetGameObject().GetComponent<engine::AudioSourceComponent>();
        return component ? &component->Source() : nullptr;
    };
    audioSourceBGM = findSource("AudioSourceBGM");
    audioSourceSE = findSource("AudioSourceSE");
    if (audioSourceBGM) audioSourceBGM->SetLoop(true);

    auto load = [](std::string_view path) { return engine::AudioClip::Load(path); };
    audioClipBgmOpening = load(AudioClips::BGM_OPENING);
    audioClipBgmTop = load(AudioClips::BGM_TOP);
    audioClipBgmRace = load(AudioClips::BGM_RACE);
    // Same order as AudioClips::SE, which follows SoundType's numbers: index 10 is TireSlip in
    // both. A new effect needs its entry at the same index here, because the loop below runs to
    // SE's size and would read past the end of a shorter array.
    std::shared_ptr<engine::AudioClip>* effects[] = {
        &audioClipCountDown_1, &audioClipCountDown_2, &audioClipSelect,   &audioClipGoToRace,
        &audioClipGetStar,     &audioClipRaceWin,     &audioClipRaceLose, &audioClipRegister,
        &audioClipShiftPerfect, &audioClipGetReward,  &audioClipTireSlip, &audioClipHitZombie,
        &audioClipShiftCue,    &audioClipLaunchPerfect, &audioClipLaunchGood, &audioClipLaunchBog,
    };
    for (size_t i = 0; i < AudioClips::SE.size(); ++i) *effects[i] = load(AudioClips::SE[i]);
}

bool AudioManager::IsMusicOn(engine::World& world) {
    const ConfigManager* config = ConfigManager::Of(world);
    return config ? config->IsUseMusic : true;
}
bool AudioManager::IsSoundOn(engine::World& world) {
    const ConfigManager* config = ConfigManager::Of(world);
    return config ? config->IsUseSound : true;
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(BGMType type) const {
    switch (type) {
        case BGMType::Opening: return audioClipBgmOpening;
        case BGMType::Top: return audioClipBgmTop;
        case BGMType::Race: return audioClipBgmRace;
        // Whatever clip the source holds now, which is null until a track has been set.
        case BGMType::Current: return audioSourceBGM ? audioSourceBGM->Clip() : nullptr;
        case BGMType::None: return nullptr;
    }
    // Reached only by a number outside the enum that was cast to BGMType.
    return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(SoundType type) const {
    switch (type) {
        case SoundType::CountDown_1: return audioClipCountDown_1;
        case SoundType::CountDown_2: return audioClipCountDown_2;
        case SoundType::Select: return audioClipSelect;
        case SoundType::GoToRace: return audioClipGoToRace;
        case SoundType::GetStar: return audioClipGetStar;
        case SoundType::RaceWin: return audioClipRaceWin;
        case SoundType::RaceLose: return audioClipRaceLose;
        case SoundType::Register: return audioClipRegister;
        case SoundType::ShiftPerfect: return audioClipShiftPerfect;
        case SoundType::GetReward: return audioClipGetReward;
        case SoundType::TireSlip: return audioClipTireSlip;
        case SoundType::HitZombie: return audioClipHitZombie;
        case SoundType::ShiftCue: return audioClipShiftCue;
        case SoundType::LaunchPerfect: return audioClipLaunchPerfect;
        case SoundType::LaunchGood: return audioClipLaunchGood;
        case SoundType::LaunchBog: return audioClipLaunchBog;
    }
    return nullptr;
}

float AudioManager::PlayBGM(BGMType type) {
    const std::shared_ptr<engine::AudioClip> clip = ClipOf(type);
    if (!audioSourceBGM) return 0.0f;
    // The track already playing goes on without restarting.
    if (clip && audioSourceBGM->Clip() == clip && audioSourceBGM->IsPlaying()) return clip->LengthSec();
    // Taken before SetClip, since afterwards the source no longer names the old track. The shared
    // pointer also keeps that clip alive until the release below.
    const std::shared_ptr<engine::AudioClip> previous = audioSourceBGM->Clip();
    if (clip) audioSourceBGM->SetClip(clip);
    // Has to stay below SetClip: the other way round, a track chosen while music is off would be
    // lost and Current would bring back the one before it.
    if (!IsMusicOn(GetWorld())) return 0.0f;
    audioSourceBGM->Play();
    // A track is megabytes decoded: the one the game has moved on from is let go (read again
    // from its file, in a few milliseconds, should it come back).
    if (previous && previous != clip) previous->ReleaseChunkIfSilent();
    // Without an audio device (headless runs) this line is how one hears what plays.
    if (clip) engine::Log::Debug("audio", "music " + clip->Name());
    return clip ? clip->LengthSec() : 0.0f;
}

void AudioManager::FadeBGM(FadeType fadeType, float fadeTime, BGMType fadeInBGMType) {
    if (!audioSourceBGM) return;
    engine::AudioSource* source = audioSourceBGM;
    float target = 0.0f;
    if (fadeType == FadeType::FadeIN) {
        // Silenced before the track starts, so its first moment is not heard at full volume. With
        // BGMType::None nothing is started and only the volume of the present source moves.
        source->SetVolume(0.0f);
        if (fadeInBGMType != BGMType::None) PlayBGM(fadeInBGMType);
        target = 1.0f;
    }
    auto& tweens = GetWorld().Tweens();
    // A new fade replaces one still running, so two fades never fight over the volume.
    tweens.Kill("AudioManager.FadeBGM");
    // Starts from the volume of this moment: a fade out that replaces a fade in caught at 0.5 runs
    // from 0.5 to 0, without a jump.
    auto tween = tweens.Float(source->Volume(), target, fadeTime, [source](float v) { source->SetVolume(v); });
    tween->SetLink(*this).SetId("AudioManager.FadeBGM").OnComplete([source, fadeType] {
        // Stop comes before the volume reset, or the end of a fade out would be heard as a burst
        // at full volume. The reset itself lets a later PlayBGM sound without a fade in.
        if (fadeType == FadeType::FadeOut) source->Stop();
        source->SetVolume(1.0f);
    });
}

void AudioManager::StopBGM() {
    if (audioSourceBGM) audioSourceBGM->Stop();
}

BGMType AudioManager::GetCurrentBGMType() const {
    const auto clip = audioSourceBGM ? audioSourceBGM->Clip() : nullptr;
    // Tested first because a track that failed to load is null too, and an empty source would
    // otherwise match it. The result names the selected track, not whether it sounds: with music
    // off it is still the one PlayBGM set.
    if (!clip) return BGMType::None;
    if (clip == audioClipBgmOpening) return BGMType::Opening;
    if (clip == audioClipBgmTop) return BGMType::Top;
    if (clip == audioClipBgmRace) return BGMType::Race;
    return BGMType::None;
}

float AudioManager::PlaySound(SoundType type) {
    // Unlike a track, an effect asked for while the switch is off is dropped and leaves nothing to
    // play later.
    if (!IsSoundOn(GetWorld())) return 0.0f;
    const std::shared_ptr<engine::AudioClip> clip = ClipOf(type);
    if (!clip || !audioSourceSE) return 0.0f;
    audioSourceSE->PlayOneShot(clip);
    engine::Log::Debug("audio", "sound " + clip->Name());
    return clip->LengthSec();
}

void AudioManager::StopSound() {
    if (audioSourceSE) audioSourceSE->Stop();
}

float AudioManager::BGMVolume() const { return audioSourceBGM ? audioSourceBGM->Volume() : 0.0f; }
