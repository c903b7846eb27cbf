#pragma once
// VehicleMeshBuilder: turns a VehicleLooks into the low-poly mesh the chase view and the
// garage thumbnails draw: body, glasshouse and roof, wheels, head and tail lamps, bumpers,
// the roof gun, and the details that tell the body kinds apart (taxi sign, police light bar,
// pickup bed, spoiler, armour plates). Pure function; the caller keeps the mesh.

#include "engine/render3d/Mesh.h"
#include "presentation/world/VehicleLooks.h"

class VehicleMeshBuilder {
public:
    static engine::Mesh Build(const VehicleLooks& model);
};
