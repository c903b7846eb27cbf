#pragma once
// FieldScenery: the road and roadside of a stage's field on a scene object (the scenery
// template a field shares between its stages): the road with its lanes and centre line,
// the buildings, barriers, lamps and wrecks of the field, and the finish line with its
// police tape. Built once when its fields are read or when SetStage changes them.
// In a stage's scenery template the finish line is also an object of its own, the child
// "FinishLine" (tagged "FinishLine", the trigger the cars cross) with its child
// "PoliceTape": the drawn line stands where that child stands, and the drawn tape is shown
// exactly while the "PoliceTape" object is active (a car breaking through hides it).

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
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
    // Whether the tape is drawn: PoliceTapeVisible, and the "PoliceTape" object (if the
    // scenery has one) still active.
    bool PoliceTapeShown() const;
    float FinishZ() const { return finishZ; }

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string fieldId = "Field_Suburb";
    float finishZ = 400.0f;     // m, < 0 for no finish line
    float trackEndZ = 1200.0f;  // m
    TrackScenery track;
    engine::Handle<engine::GameObject> policeTape;
    bool built = false;
};
