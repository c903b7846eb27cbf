#pragma once
// WorldSky: the stage's sky and light on a scene object. SetSky picks the sky picture and
// sets the ambient colour of its SkyBoxType; under RAIN the chase view adds falling streaks
// and this component plays the rain loop (AudioClips::AMBIENT_RAIN) on its own looping
// source, stopping it as soon as the sky is another or the component is switched off. The
// loop is a sound effect like any other: it follows the configuration's sound switch the
// AudioManager reads, checked every frame, so switching sound off in the options silences
// the rain at once and switching it back on brings the rain back.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "presentation/world/SkyBoxLook.h"

class WorldSky : public engine::Component {
public:
    // Throws std::invalid_argument("Invalid SkyboxType") for a value outside the enumeration.
    void SetSky(SkyBoxType type);
    SkyBoxType Sky() const { return sky; }
    const SkyBoxLook& Look() const { return look; }
    engine::Color AmbientColor() const { return look.lighting.ambient; }
    bool RainSoundPlaying() const { return rainSound.IsPlaying(); }
    engine::AudioSource& RainSource() { return rainSound; }

    void ReadFields(engine::FieldReader& fields) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateRainSound();

    SkyBoxType sky = SkyBoxType::SUNSET;
    SkyBoxLook look = SkyBoxLook::For(SkyBoxType::SUNSET);
    engine::AudioSource rainSound;
};
