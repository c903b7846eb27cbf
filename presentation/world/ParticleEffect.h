#pragma once
// ParticleEffect: a particle system on a scene object (the muzzle flash, impact sparks, the
// death explosion "FX_Explosion_Body_01", the perfect-shift burst "NovaLife"). The effect's
// look comes from WorldEffects by name ("effect" in a template) or from settings given in
// code; it emits from its object's pose and scale and is stepped with the frame time while
// enabled. Its particles live in world space, so a flash left behind stays where it fired.
// HasStopped() turns true once it emits nothing and shows nothing: the owner (or an
// auto-destroy component) may then destroy the object.

#include "engine/render3d/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

class ParticleEffect : public engine::Component {
public:
    // Replaces the effect (stopping the old one at once); plays it when playOnAwake is set.
    void SetEffect(const engine::ParticleSettings& settings);
    const std::string& EffectName() const { return effectName; }

    void Play();
    void Stop(bool clear = false);
    void SetScale(float scale);
    float Scale() const { return scale; }
    bool IsEmitting() const { return system && system->IsEmitting(); }
    bool HasStopped() const { return !system || system->HasStopped(); }
    const engine::ParticleSystem* System() const { return system.get(); }

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pose();

    std::unique_ptr<engine::ParticleSystem> system;
    std::string effectName;
    float scale = 1.0f;
    bool playWhenAwake = false;
};
