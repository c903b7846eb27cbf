#include "vehiclephysics/components/VehicleModel.h"

#include "engine/scene/FieldReader.h"

namespace vp {

void VehicleModel::ReadFields(engine::FieldReader& fields) {
    fields.Read("bodyKind", BodyKind);
    fields.Read("weightClass", WeightClass);
    fields.Read("bodyColor", BodyColor);
    fields.Read("cabinColor", CabinColor);
    fields.Read("lengthM", LengthM);
    fields.Read("widthM", WidthM);
    fields.Read("heightM", HeightM);
    fields.Read("cabinLengthM", CabinLengthM);
    fields.Read("cabinHeightM", CabinHeightM);
    fields.Read("cabinOffsetZM", CabinOffsetZM);
    if (LengthM <= 0.0f || WidthM <= 0.0f || HeightM <= 0.0f) {
        fields.Fail("lengthM", "body dimensions must be above 0");
    }
}

}  // namespace vp
