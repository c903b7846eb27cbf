#pragma once
// BulletLook: a bullet as the chase view draws it: a glowing tracer along its object's
// forward axis (the way it flies) with a fading trail behind it.

#include "engine/scene/Component.h"

class BulletLook : public engine::Component {
public:
    float TrailLengthM = 3.0f;  // m, >= 0

    void ReadFields(engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};
