/*
 * Loads a vehicle's looks from its template block and rejects sizes that are not positive.
 */
#include "vehiclephysics/components/VehicleModel.h"

#include "engine/scene/FieldReader.h"

namespace vp {

void VehicleModel::ReadFields(engine::FieldReader& fields) {
    fields.Read("bodyKind", BodyKind);
    fields.Read("weightClass", WeightClass);
    fields.Read("color", BodyColor);
    fields.Read("accentColor", AccentColor);
    fields.Read("lengthM", LengthM);
    fields.Read("widthM", WidthM);
    fields.Read("heightM", HeightM);
    fields.Read("wheelRadiusM", WheelRadiusM);
    fields.Read("wheelWidthM", WheelWidthM);
    fields.Read("armored", Armored);
    // The cabin span and wheel places are the renderer's to read.
    fields.Raw("cabin");
    // Raw is called for these two keys without using the result, as this component keeps no cabin
    // or wheel data.
    fields.Raw("wheels");
    // One check covers all five sizes and reports under lengthM; exactly 0 fails too.
    if (LengthM <= 0.0f || WidthM <= 0.0f || HeightM <= 0.0f || WheelRadiusM <= 0.0f || WheelWidthM <= 0.0f) {
        fields.Fail("lengthM", "sizes must be above 0");
    }
}

}  // namespace vp
