/*
 * Keeps an engine particle system attached to its object: each Update copies the pose in before
 * stepping the system. Settings come from code or, by name, from a template; either way the system
 * is created silent, posed, and only then played. A template's wish to play waits in playWhenAwake
 * until Awake. Without a system, playing, stopping and updating do nothing and the effect counts
 * as stopped.
 */
#include "presentation/world/ParticleEffect.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "presentation/world/WorldEffects.h"

namespace {
// The counter is shared by all effects, so two copies of one effect get different seeds. The first
// call gives 2 * 7919 = 15838.
std::uint32_t NextSeed() {
    static std::uint32_t seed = 1;
    return ++seed * 7919u;
}
}  // namespace

void ParticleEffect::SetEffect(const engine::ParticleSettings& settings) {
    // Posed before it plays, so the first burst leaves from the object, not the origin.
    engine::ParticleSettings held = settings;
    held.playOnAwake = false;
    system = std::make_unique<engine::ParticleSystem>(held, NextSeed());
    Pose();
    if (settings.playOnAwake) system->Play();
}

void ParticleEffect::Play() {
    if (!system) return;
    Pose();
    system->Play();
}

void ParticleEffect::Stop(bool clear) {
    if (system) system->Stop(clear);
}

void ParticleEffect::SetScale(float value) {
    scale = value;
    Pose();
}

void ParticleEffect::Pose() {
    if (!system) return;
    system->SetPosition(GetTransform().Position());
    system->SetRotation(GetTransform().Rotation());
    const engine::Vector3 s = GetTransform().LossyScale();
    // The system takes one uniform factor, so the three axes are averaged: axes of 1, 2 and 3 with
    // scale 1.5 give 3.
    system->SetScale(scale * (s.x + s.y + s.z) / 3.0f);
}

void ParticleEffect::ReadFields(engine::FieldReader& fields) {
    std::string name;
    fields.Require("effect", name);
    const auto settings = WorldEffects::ByName(name);
    if (!settings) fields.Fail("effect", "no effect named \"" + name + "\"");
    engine::ParticleSettings s = *settings;
    fields.Read("playOnAwake", s.playOnAwake);
    fields.Read("looping", s.looping);
    fields.Read("scale", scale);
    if (!(scale > 0.0f)) fields.Fail("scale", "must be above 0");
    effectName = name;
    // Built now, played in Awake: the object only has its pose once the template is built.
    playWhenAwake = s.playOnAwake;
    s.playOnAwake = false;
    SetEffect(s);
}

void ParticleEffect::Awake() {
    if (playWhenAwake) Play();
    playWhenAwake = false;
}

void ParticleEffect::Update() {
    if (!system) return;
    Pose();
    system->Update(GetWorld().GetClock().DeltaTime());
}

void ParticleEffect::OnEnable() { GetWorld().Enabled<ParticleEffect>().Add(this); }
void ParticleEffect::OnDisable() { GetWorld().Enabled<ParticleEffect>().Remove(this); }
