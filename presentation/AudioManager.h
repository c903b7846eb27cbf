#pragma once
// AudioManager: the game's music and sound effects. One lives on a scene object that
// survives scene loads; its two children "AudioSourceBGM" (loops the current track) and
// "AudioSourceSE" (overlapping one-shots) carry the sources. Every play consults the
// configuration's music and sound switches. The clips are the generated ones under
// AudioClips' paths, loaded when the manager initialises.
//
// A singleton manager: AudioManager::In(world) finds it in a world and runs its
// Init once; it then stays across scene loads and later copies remove themselves. The
// configuration's switches are read from its world's configuration (ConfigManager::Of, which
// the game manager that owns it installs at boot); without one, music and sound both count
// as on.

#include "core/SingletonComponent.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>

class ConfigManager;

namespace engine {
class AudioSource;
class World;
}  // namespace engine

enum class SoundType {
    CountDown_1 = 0,
    CountDown_2 = 1,
    Select = 2,
    GoToRace = 3,
    GetStar = 4,
    RaceWin = 5,
    RaceLose = 6,
    Register = 7,
    ShiftPerfect = 8,
    GetReward = 9,
    TireSlip = 10,
    HitZombie = 11,
    ShiftCue = 12,  // the needle has entered the PERFECT zone (the shift cue setting)
    LaunchPerfect = 13,  // the start's judgements (a wheelspin start screeches: TireSlip)
    LaunchGood = 14,
    LaunchBog = 15,
};

enum class BGMType {
    Opening = 0,
    Top = 1,
    Race = 2,
    Current = 3,
    None = 4,
};

class AudioManager : public SingletonComponent<AudioManager> {
public:
    enum class FadeType { FadeIN = 0, FadeOut = 1 };

    static constexpr float BGM_FADE_TIME_SEC = 1.0f;        // s
    static constexpr float BGM_FADE_TIME_SHORT_SEC = 1.0f;  // s

    // The world's sound manager: the one already there, or a new "AudioManager" object with its
    // two sources. Opens the audio device first when it is not open; without one the game
    // plays on silent (one warning in the log).
    static AudioManager& Ensure(engine::World& world);

    // The configuration's switches as every play in `world` reads them (ConfigManager::Of; on
    // without a configuration). Cheap enough to read every frame: other sounds that keep playing on their
    // own sources (the rain loop) follow the sound switch this way while it is flipped in the
    // options.
    static bool IsMusicOn(engine::World& world);
    static bool IsSoundOn(engine::World& world);

    // Starts a track; its length in seconds, 0 when music is off (the clip is still set, so
    // PlayBGM(Current) plays it once music is switched on).
    float PlayBGM(BGMType type);
    void FadeBGM(FadeType fadeType, float fadeTime, BGMType fadeInBGMType);
    void StopBGM();
    BGMType GetCurrentBGMType() const;
    // Plays an effect on top of any still sounding; its length in seconds, 0 when sound is
    // off or the type is unknown.
    float PlaySound(SoundType type);
    void StopSound();

    // The music source's volume [0, 1] (what a fade moves).
    float BGMVolume() const;

    // The clips, one per track and effect (null when its resource is missing).
    std::shared_ptr<engine::AudioClip> audioClipBgmOpening, audioClipBgmTop, audioClipBgmRace;
    std::shared_ptr<engine::AudioClip> audioClipCountDown_1, audioClipCountDown_2, audioClipSelect, audioClipGoToRace,
        audioClipGetStar, audioClipRaceWin, audioClipRaceLose, audioClipRegister, audioClipShiftPerfect,
        audioClipGetReward, audioClipTireSlip, audioClipHitZombie, audioClipShiftCue,
        audioClipLaunchPerfect, audioClipLaunchGood, audioClipLaunchBog;

    engine::AudioSource* audioSourceBGM = nullptr;
    engine::AudioSource* audioSourceSE = nullptr;

protected:
    // Finds the two sources among the children and loads the clips.
    void Init() override;

private:
    std::shared_ptr<engine::AudioClip> ClipOf(BGMType type) const;
    std::shared_ptr<engine::AudioClip> ClipOf(SoundType type) const;
};
