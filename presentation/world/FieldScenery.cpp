#include "presentation/world/FieldScenery.h"

#include "engine/scene/FieldReader.h"
#include "presentation/world/WorldPartList.h"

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
    if (!(trackEndZ > 0.0f)) fields.Fail("trackEndZ", "must be above 0");
    built = false;
}

void FieldScenery::OnEnable() { WorldPartList<FieldScenery>::Add(this); }
void FieldScenery::OnDisable() { WorldPartList<FieldScenery>::Remove(this); }
