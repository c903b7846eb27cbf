#include "presentation/world/BulletLook.h"

#include "engine/scene/FieldReader.h"
#include "presentation/world/WorldPartList.h"

void BulletLook::ReadFields(engine::FieldReader& fields) {
    fields.Read("trailLengthM", TrailLengthM);
    if (!(TrailLengthM >= 0.0f)) fields.Fail("trailLengthM", "must not be negative");
}

void BulletLook::OnEnable() { WorldPartList<BulletLook>::Add(this); }
void BulletLook::OnDisable() { WorldPartList<BulletLook>::Remove(this); }
