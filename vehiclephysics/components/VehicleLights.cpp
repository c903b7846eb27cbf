/*
 * Loads the low beams' starting state, lamp spacing and colour from the template's field block.
 */
#include "vehiclephysics/components/VehicleLights.h"

#include "engine/scene/FieldReader.h"

namespace vp {

void VehicleLights::ReadFields(engine::FieldReader& fields) {
    fields.Read("lowBeamOn", lowBeamOn);
    fields.Read("spacingM", spacingM);
    fields.Read("color", color);
}

}  // namespace vp
