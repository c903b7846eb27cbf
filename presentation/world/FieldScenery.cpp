/*
 * Turns a field name, a finish position and a track end into a TrackScenery that is built on
 * demand and kept. Changes to those inputs only clear the built flag; the next Track() call does
 * the costly build, so several changes in a row cost one build.
 */
#include "presentation/world/FieldScenery.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void FieldScenery::SetStage(std::string_view field, float finish, float trackEnd) {
    fieldId = field;
    finishZ = finish;
    trackEndZ = trackEnd;
    built = false;
    PoliceTapeVisible = true;
}

const TrackScenery& FieldScenery::Track() {
    if (!built) {
        track = TrackScenery::Build(fieldId, trackEndZ, finishZ);
        built = true;
    }
    return track;
}

void FieldScenery::ReadFields(engine::FieldReader& fields) {
    fields.Read("fieldId", fieldId);
    fields.Read("finishZ", finishZ);
    fields.Read("trackEndZ", trackEndZ);
    fields.Read("policeTape", PoliceTapeVisible);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(trackEndZ > 0.0f)) fields.Fail("trackEndZ", "must be above 0");
    built = false;
}

bool FieldScenery::PoliceTapeShown() const {
    if (!PoliceTapeVisible) return false;
    const engine::GameObject* tape = policeTape.Get();
    // Without a tape object the flag alone decides.
    return !tape || tape->ActiveInHierarchy();
}

// A scenery template's finish line object says where the line is drawn.
void FieldScenery::Awake() {
    engine::Transform* line = GetTransform().Find("FinishLine");
    if (!line) return;
    // Overrides the finishZ read from the fields, so a mesh built before this is stale.
    finishZ = line->Position().z;
    built = false;
    if (engine::Transform* tape = line->Find("PoliceTape")) policeTape = &tape->GetGameObject();
}

void FieldScenery::OnEnable() { GetWorld().Enabled<FieldScenery>().Add(this); }
void FieldScenery::OnDisable() { GetWorld().Enabled<FieldScenery>().Remove(this); }
