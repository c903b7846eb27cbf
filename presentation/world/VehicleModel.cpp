/*
 * Turns a component's data fields into looks and caches the mesh built from them. SetLooks only
 * marks the mesh stale and the next GetMesh rebuilds it, so several changes between draws cost one
 * build. While enabled, the component stays in the world's list of vehicle models.
 */
#include "presentation/world/VehicleModel.h"

#include "engine/scene/World.h"
#include "engine/scene/FieldReader.h"
#include "presentation/world/VehicleMeshBuilder.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

void VehicleModel::SetLooks(const VehicleLooks& value) {
    looks = value;
    meshBuilt = false;
}

const engine::Mesh& VehicleModel::GetMesh() {
    if (!meshBuilt) {
        mesh = VehicleMeshBuilder::Build(looks);
        meshBuilt = true;
    }
    return mesh;
}

void VehicleModel::ReadFields(engine::FieldReader& fields) {
    // Every field the block may carry, under both of its names; the looks reader does the rest.
    static constexpr const char* NAMES[] = {"bodyKind",     "weightClass",  "color",         "bodyColor",
                                            "accentColor",  "cabinColor",   "cabin",         "cabinLengthM",
                                            "cabinOffsetZM", "cabinHeightM", "lengthM",      "widthM",
                                            "heightM",      "wheelRadiusM", "wheelWidthM",   "wheels",
                                            "armored"};
    nlohmann::json block = nlohmann::json::object();
    for (const char* name : NAMES)
        if (const nlohmann::json* value = fields.Raw(name)) block[name] = *value;
    try {
        // The object's name picks the defaults, so it must be set before the fields are read. If
        // FromJson throws, SetLooks is not reached and the earlier looks and mesh stay.
        SetLooks(VehicleLooks::FromJson(block, VehicleLooks::ForVehicleId(GetGameObject().Name())));
    } catch (const std::runtime_error& e) {
        fields.Fail("VehicleModel", e.what());
    }
}

void VehicleModel::OnEnable() { GetWorld().Enabled<VehicleModel>().Add(this); }
void VehicleModel::OnDisable() { GetWorld().Enabled<VehicleModel>().Remove(this); }
