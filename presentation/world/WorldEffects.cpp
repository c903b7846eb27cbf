/*
 * Describes each effect as a filled-in settings value and finds it by name. Nothing is emitted
 * here: every call returns a fresh copy that the caller may alter without touching later ones.
 * Fields an effect does not set keep the ParticleSettings defaults. Bursts give a burstCount and a
 * short duration, while the looping effects give a rate and a particle cap.
 */
#include "presentation/world/WorldEffects.h"

using engine::Color;
using engine::ParticleSettings;

ParticleSettings WorldEffects::MuzzleFlash() {
    ParticleSettings s;
    s.durationSec = 0.05f;
    s.burstCount = 14;
    s.lifetimeMinSec = 0.05f;
    s.lifetimeMaxSec = 0.12f;
    s.speedMin = 4.0f;
    s.speedMax = 12.0f;
    // The flash points along +z, the forward axis of the vehicle models, in a narrow spread.
    s.direction = {0.0f, 0.0f, 1.0f};
    s.spreadDeg = 18.0f;
    s.sizeStart = 0.55f;
    s.sizeEnd = 0.15f;
    s.colorStart = {1.0f, 0.97f, 0.7f, 1.0f};
    s.colorEnd = {1.0f, 0.45f, 0.05f, 0.0f};
    return s;
}

ParticleSettings WorldEffects::Impact() {
    ParticleSettings s;
    s.durationSec = 0.05f;
    s.burstCount = 18;
    s.lifetimeMinSec = 0.2f;
    s.lifetimeMaxSec = 0.45f;
    s.speedMin = 2.0f;
    s.speedMax = 7.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spreadDeg = 70.0f;
    // The pull is too weak to bring the fastest sparks down in time: one shot straight up at 7 m/s
    // is still rising when its 0.45 s end, about 2.2 m up.
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.sizeStart = 0.12f;
    s.sizeEnd = 0.04f;
    s.colorStart = {1.0f, 0.85f, 0.35f, 1.0f};
    s.colorEnd = {1.0f, 0.3f, 0.0f, 0.0f};
    s.streak = true;
    s.streakSec = 0.04f;
    return s;
}

ParticleSettings WorldEffects::DeathExplosion() {
    ParticleSettings s;
    s.durationSec = 0.1f;
    s.burstCount = 45;
    s.lifetimeMinSec = 0.4f;
    s.lifetimeMaxSec = 0.9f;
    s.speedMin = 2.0f;
    s.speedMax = 7.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spreadDeg = 100.0f;
    s.gravity = {0.0f, -7.0f, 0.0f};
    s.drag = 1.0f;
    s.sizeStart = 0.7f;
    s.sizeEnd = 0.2f;
    s.colorStart = {0.75f, 0.08f, 0.05f, 1.0f};
    s.colorEnd = {0.25f, 0.3f, 0.1f, 0.0f};
    return s;
}

ParticleSettings WorldEffects::NovaLife() {
    ParticleSettings s;
    s.durationSec = 0.1f;
    s.burstCount = 70;
    s.lifetimeMinSec = 0.5f;
    s.lifetimeMaxSec = 0.8f;
    s.speedMin = 6.0f;
    s.speedMax = 11.0f;
    s.spreadDeg = 180.0f;
    // Drag slows the burst soon after its fast start; without it a particle could travel 11 * 0.8
    // = 8.8 m.
    s.drag = 2.5f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 0.1f;
    s.colorStart = {0.6f, 1.0f, 1.0f, 1.0f};
    s.colorEnd = {0.1f, 0.4f, 1.0f, 0.0f};
    s.playOnAwake = false;  // the race plays it on a perfect shift
    return s;
}

ParticleSettings WorldEffects::Rain() {
    ParticleSettings s;
    s.looping = true;
    s.durationSec = 1.0f;
    s.ratePerSec = 1400.0f;
    s.lifetimeMinSec = 0.8f;
    s.lifetimeMaxSec = 1.0f;
    s.speedMin = 18.0f;
    s.speedMax = 24.0f;
    s.direction = {0.05f, -1.0f, 0.0f};
    s.spreadDeg = 3.0f;
    s.boxSize = {36.0f, 2.0f, 50.0f};
    s.sizeStart = s.sizeEnd = 0.04f;
    s.colorStart = {0.75f, 0.82f, 0.9f, 0.55f};
    // The drops keep some opacity to the end, unlike the other effects, which fade to zero.
    s.colorEnd = {0.75f, 0.82f, 0.9f, 0.35f};
    s.streak = true;
    s.streakSec = 0.05f;
    // The cap must stay above rate times longest lifetime, here 1400 * 1.0 = 1400 live drops, or
    // the rain would thin out. Raising either number means checking this one.
    s.maxParticles = 1600;
    return s;
}

ParticleSettings WorldEffects::BulletTrail() {
    ParticleSettings s;
    s.looping = true;
    s.durationSec = 1.0f;
    s.ratePerSec = 90.0f;
    s.lifetimeMinSec = 0.2f;
    s.lifetimeMaxSec = 0.35f;
    s.speedMin = 0.1f;
    s.speedMax = 0.4f;
    s.spreadDeg = 180.0f;
    s.drag = 2.0f;
    s.sizeStart = 0.12f;
    // The puffs grow as they fade, where the burst effects shrink.
    s.sizeEnd = 0.3f;
    s.colorStart = {0.85f, 0.85f, 0.8f, 0.45f};
    s.colorEnd = {0.6f, 0.6f, 0.6f, 0.0f};
    // At most about 90 * 0.35 = 32 puffs are alive at once, so the cap leaves room to spare.
    s.maxParticles = 60;
    return s;
}

ParticleSettings WorldEffects::Blast() {
    ParticleSettings s;
    s.durationSec = 0.1f;
    s.burstCount = 60;
    s.lifetimeMinSec = 0.3f;
    s.lifetimeMaxSec = 0.7f;
    s.speedMin = 3.0f;
    s.speedMax = 9.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spreadDeg = 85.0f;
    s.gravity = {0.0f, -6.0f, 0.0f};
    s.drag = 1.5f;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.25f;
    s.colorStart = {1.0f, 0.75f, 0.25f, 1.0f};
    s.colorEnd = {0.35f, 0.1f, 0.05f, 0.0f};
    return s;
}

// Names match exactly, including case, and an unknown or empty one gives nullopt. The death
// explosion goes by its asset name, not its method name.
std::optional<ParticleSettings> WorldEffects::ByName(std::string_view name) {
    if (name == "MuzzleFlash") return MuzzleFlash();
    if (name == "Impact") return Impact();
    if (name == "FX_Explosion_Body_01") return DeathExplosion();
    if (name == "NovaLife") return NovaLife();
    if (name == "Rain") return Rain();
    if (name == "BulletTrail") return BulletTrail();
    if (name == "Blast") return Blast();
    return std::nullopt;
}
