#pragma once
// ZombieLook: a zombie as the chase view draws it: a billboard figure at its object's pose
// with its hit-point bar over the head, facing the camera. The zombie's controller sets the
// hit points as it takes damage; the walk cycle runs on the frame time while enabled.

#include "engine/scene/Component.h"

class ZombieLook : public engine::Component {
public:
    float HitPoints = 3.0f;     // [0, MaxHitPoints]
    float MaxHitPoints = 3.0f;  // > 0
    int Variant = 0;            // picks the clothes, so a crowd is not uniform
    bool ShowBar = true;
    // The blinking marker over the bar that points the tutorial's player at this zombie:
    // its alpha (0-1), or below 0 for none.
    float CursorAlpha = -1.0f;

    float HitPointFraction() const;
    float WalkPhaseSec() const { return walkPhaseSec; }

    void ReadFields(engine::FieldReader& fields) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float walkPhaseSec = 0.0f;
};
