/*
 * Holds the state a zombie figure is drawn from, and lists itself in the world's set of enabled
 * looks while it is enabled.
 */
#include "presentation/world/ZombieLook.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"

#include <algorithm>

float ZombieLook::HitPointFraction() const {
    // Gives 0 for a maximum that is not positive, which also avoids dividing by zero.
    return MaxHitPoints > 0.0f ? std::clamp(HitPoints / MaxHitPoints, 0.0f, 1.0f) : 0.0f;
}

void ZombieLook::ReadFields(engine::FieldReader& fields) {
    fields.Read("maxHitPoints", MaxHitPoints);
    // Full health is the starting value, set before "hitPoints" is read so that a given number can
    // replace it.
    HitPoints = MaxHitPoints;
    fields.Read("hitPoints", HitPoints);
    fields.Read("variant", Variant);
    fields.Read("showBar", ShowBar);
    // Written as a negated test so that NaN fails too.
    if (!(MaxHitPoints > 0.0f)) fields.Fail("maxHitPoints", "must be above 0");
}

void ZombieLook::Update() { walkPhaseSec += GetWorld().GetClock().DeltaTime(); }

void ZombieLook::OnEnable() { GetWorld().Enabled<ZombieLook>().Add(this); }
void ZombieLook::OnDisable() { GetWorld().Enabled<ZombieLook>().Remove(this); }
