/*
 * Lists each enabled bullet look with its world and rejects a bad trail length.
 */
#include "presentation/world/BulletLook.h"

#include "engine/scene/World.h"
#include "engine/scene/FieldReader.h"

void BulletLook::ReadFields(engine::FieldReader& fields) {
    fields.Read("trailLengthM", TrailLengthM);
    // Written as a negation so that NaN fails too.
    if (!(TrailLengthM >= 0.0f)) fields.Fail("trailLengthM", "must not be negative");
}

void BulletLook::OnEnable() { GetWorld().Enabled<BulletLook>().Add(this); }
void BulletLook::OnDisable() { GetWorld().Enabled<BulletLook>().Remove(this); }
