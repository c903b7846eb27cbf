#pragma once
// BulletInfo: what a fired bullet carries to the zombie it hits: the damage of the shot and,
// for the heavy rounds, the radius of its splash. Lives on every bullet template beside the
// MarroProjectileScript that flies it. The blast radius is the template's; the damage is
// cleared when the bullet object wakes and set by the gun that fires it (the shooter's
// ATTACK_POWER value).

#include "engine/scene/Component.h"

class BulletInfo : public engine::Component {
public:
    float BlastRadius = 0.0f;  // m, >= 0; above 0 the hit splashes onto nearby zombies
    float Damage = 0.0f;       // hit points taken from every zombie the shot reaches, >= 0

    // The push the gun gives the bullet (CO::BULLET_SPEED); its flight speed follows from
    // that push and the bullet's mass.
    static float Speed();

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
};
