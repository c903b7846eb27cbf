#pragma once
// FieldScenery: the road and roadside of a stage's field on a scene object (the scenery
// template a field shares between its stages): the road with its lanes and centre line,
// the buildings, barriers, lamps and wrecks of the field, and the finish line with its
// police tape. Built once when its fields are read or when SetStage changes them.

#include "engine/scene/Component.h"
#include "presentation/world/TrackScenery.h"

#include <string>
#include <string_view>

class FieldScenery : public engine::Component {
public:
    void SetStage(std::string_view fieldId, float finishZ, float trackEndZ = 1200.0f);
    const std::string& FieldId() const { return fieldId; }
    const TrackScenery& Track();
    // The tape breaks when the player crosses the line.
    bool PoliceTapeVisible = true;

    void ReadFields(engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string fieldId = "Field_Suburb";
    float finishZ = 400.0f;     // m, < 0 for no finish line
    float trackEndZ = 1200.0f;  // m
    TrackScenery track;
    bool built = false;
};
