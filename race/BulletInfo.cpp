#include "race/BulletInfo.h"

#include "engine/scene/FieldReader.h"
#include "core/CO.h"

float BulletInfo::Speed() { return CO::BULLET_SPEED; }

void BulletInfo::ReadFields(engine::FieldReader& fields) {
    fields.Read("blastRadius", BlastRadius);
    if (!(BlastRadius >= 0.0f)) fields.Fail("blastRadius", "must be 0 or more");
}

// A bullet does no harm until a gun says how hard it hits.
void BulletInfo::Awake() { Damage = 0.0f; }
