/*
 * Polls the effect found in Awake and destroys the owning object once that effect is missing or
 * has stopped.
 */
#include "presentation/world/ParticleAutoDestroy.h"

#include "engine/scene/World.h"
#include "presentation/world/ParticleEffect.h"

void ParticleAutoDestroy::Awake() { effect = GetComponent<ParticleEffect>(); }

void ParticleAutoDestroy::Update() {
    const ParticleEffect* system = effect.Get();
    if (!system || system->HasStopped()) GetWorld().Destroy(GetGameObject());
}
