#pragma once
// ParticleAutoDestroy: removes a finished particle effect. Sits on effect templates beside
// their ParticleEffect (impact sparks, muzzle flash, the zombie's death explosion): once the
// effect has stopped emitting and its last particle has faded, its object is destroyed, so
// the race never piles up dead effects.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class ParticleEffect;

class ParticleAutoDestroy : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<ParticleEffect> effect;
};
