/*
 * Keeps the sky type, its look and the rain loop in step. UpdateRainSound compares what should be
 * heard with what is playing, and runs on SetSky, on enabling and on each Update. ReadFields
 * changes only the sky and leaves the sound to the next such call.
 */
#include "presentation/world/WorldSky.h"

#include "engine/scene/World.h"
#include "engine/scene/FieldReader.h"
#include "presentation/AudioClips.h"
#include "presentation/AudioManager.h"

#include <string>

void WorldSky::SetSky(SkyBoxType type) {
    look = SkyBoxLook::For(type);  // throws before anything changes
    sky = type;
    UpdateRainSound();
}

void WorldSky::UpdateRainSound() {
    const bool wanted = look.rain && IsActiveAndEnabled() && AudioManager::IsSoundOn(GetWorld());
    if (!wanted) {
        rainSound.Stop();
        return;
    }
    if (rainSound.IsPlaying()) return;  // the loop goes on across a repeated SetSky(RAIN)
    if (!rainSound.Clip()) rainSound.SetClip(engine::AudioClip::Load(AudioClips::AMBIENT_RAIN));
    rainSound.SetLoop(true);
    rainSound.Play();
}

void WorldSky::ReadFields(engine::FieldReader& fields) {
    std::string name;
    fields.Read("sky", name);
    if (!name.empty()) {
        const auto type = ParseSkyBoxType(name);
        // Fail must not return, because the next line dereferences type.
        if (!type) fields.Fail("sky", "Invalid SkyboxType \"" + name + "\"");
        sky = *type;
        look = SkyBoxLook::For(sky);
    }
}

void WorldSky::OnEnable() {
    GetWorld().Enabled<WorldSky>().Add(this);
    UpdateRainSound();
}

void WorldSky::Update() { UpdateRainSound(); }

void WorldSky::OnDisable() {
    GetWorld().Enabled<WorldSky>().Remove(this);
    // Stopped directly, so silence does not depend on what IsActiveAndEnabled() reports during
    // this call.
    rainSound.Stop();
}
