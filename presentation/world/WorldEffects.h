#pragma once
// WorldEffects: the particle effects of the race, as settings for engine::ParticleSystem:
// the gun's muzzle flash, a bullet's impact sparks, a zombie's death explosion
// (FX_Explosion_Body_01), the perfect-shift burst ("NovaLife") and the rain that follows
// the camera on rain stages. Shapes and colours only; the race decides where and when.

#include "engine/render3d/ParticleSystem.h"

#include <optional>
#include <string_view>

class WorldEffects {
public:
    static engine::ParticleSettings MuzzleFlash();
    static engine::ParticleSettings Impact();
    static engine::ParticleSettings DeathExplosion();
    static engine::ParticleSettings NovaLife();
    static engine::ParticleSettings Rain();
    // The smoke a flying bullet trails (emits until stopped).
    static engine::ParticleSettings BulletTrail();
    // A heavy round's burst where it lands, big enough to show its splash.
    static engine::ParticleSettings Blast();
    // By effect name ("MuzzleFlash", "Impact", "FX_Explosion_Body_01", "NovaLife", "Rain",
    // "BulletTrail", "Blast").
    static std::optional<engine::ParticleSettings> ByName(std::string_view name);
};
