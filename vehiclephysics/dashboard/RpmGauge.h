#pragma once
// The analogue RPM gauge of a dashboard: a component on the needle's widget object that turns
// the needle to the bound vehicle's engine RPM after every physics step. 0 RPM points the
// needle at ZeroAngleDeg, MaxRPM at ZeroAngleDeg + SweepDeg (degrees clockwise on screen, as
// widgets turn; 0 points right); RPM outside 0..MaxRPM rests the needle on its stop. The
// defaults fit the game's half dial: the needle picture points right, 0 RPM at the left,
// the sweep clockwise over the top to MaxRPM at the right. The race sets MaxRPM to 8000.
//
// Owned by its object; it holds the vehicle by a weak handle, so a vehicle destroyed first
// just drops the needle back to 0.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vp {

class VehicleController;

class RpmGauge : public engine::Component {
public:
    float MaxRPM = 8000.0f;       // RPM, > 0: the dial's full scale
    float ZeroAngleDeg = 180.0f;  // degrees clockwise on screen from pointing right, at 0 RPM
    float SweepDeg = 180.0f;      // degrees clockwise on screen from 0 RPM to MaxRPM

    void Bind(VehicleController* vehicle);
    VehicleController* BoundVehicle() const { return vehicle.Get(); }

    // The needle's angle for an RPM (degrees clockwise on screen).
    float NeedleAngleDeg(float rpm) const;
    // The RPM the needle shows now (0 when no vehicle is bound).
    float ShownRPM() const;

    void ReadFields(engine::FieldReader& fields) override;
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    // Turns the needle to the vehicle's RPM now (the frame does it in LateUpdate).
    void Refresh();

private:
    engine::Handle<VehicleController> vehicle;
};

}  // namespace vp
