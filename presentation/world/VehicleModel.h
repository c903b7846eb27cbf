#pragma once
// VehicleModel: the "VehicleModel" component of a vehicle template: how the car looks in
// the chase view (VehicleLooks, read from the block's fields, over the defaults of the
// template's vehicle ID), drawn at its object's pose. The mesh is built on first use and
// again after the looks change. The physics never reads it.

#include "engine/render3d/Mesh.h"
#include "engine/scene/Component.h"
#include "presentation/world/VehicleLooks.h"

class VehicleModel : public engine::Component {
public:
    const VehicleLooks& Looks() const { return looks; }
    void SetLooks(const VehicleLooks& value);
    const engine::Mesh& GetMesh();
    // Multiplies every face's colour; an alpha below 1 draws the car see-through (a ghost).
    engine::Color Tint = engine::Color::White();

    void ReadFields(engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    VehicleLooks looks;
    engine::Mesh mesh;
    bool meshBuilt = false;
};
