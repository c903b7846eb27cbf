#pragma once
// How a car of the catalogue becomes a physics vehicle for a race: the engine's power, RPM
// range and turbo, the clutch, the gear ratios, the tires' grip and the gearbox, all from the
// row at its current parameter levels. The race sets up both cars with it, and the
// proving-ground tool sets up the car it measures the same way (with its own overrides laid
// over the catalogue values), so a tuning figure is a figure of the game. Stateless.

#include <vector>

namespace vp {
class Vehicle;
}
class VehicleInfo;

// What a race gives the physics vehicle; read from a catalogue row by FromCatalogue.
struct VehicleSetupValues {
    float maxPowerKw = 0.0f;             // kW, the engine parameter at its level, > 0
    float limitRPM = 0.0f;               // RPM, the engine's maximum (the limiter sits below it, off)
    bool turbo = false;                  // forced induction by a turbocharger
    float turboGainMultiplier = 0.0f;    // power gain at full boost, multiplier
    float turboLagSec = 0.0f;            // s, spool-up time
    std::vector<float> gearRatios;       // forward gears 1..n, at their levels
    float finalDriveRatio = 0.0f;
    float tireForceCoefficient = 1.0f;   // every wheel's forward friction force coefficient
    float clutchSlipTorquePeakFactor = 1.05f;  // clutch slip torque ÷ the engine's peak torque
    bool tractionControl = true;         // the race's cars never spin power away
};

class VehicleSetup {
public:
    static constexpr float REV_LIMITER_RATIO = 1.2f;           // limiter RPM = limit RPM ÷ this
    static constexpr float CLUTCH_SLIP_TORQUE_PEAK_FACTOR = 1.05f;
    static constexpr float AUTOMATIC_DOWN_SHIFT_RATIO = 0.5f;  // of the peak-torque RPM

    static VehicleSetupValues FromCatalogue(const VehicleInfo& vehicle);
    // Sets the vehicle up from the values: a manual gearbox for the player, or an automatic
    // one shifting up at the peak-power RPM and down at half the peak-torque RPM.
    static void Apply(const VehicleSetupValues& values, vp::Vehicle& vehicle, bool isAutomatic);
    // The race's set-up of a catalogue car: Apply with its values, then the engine's maximum,
    // peak-power and peak-torque RPMs reported to the row (its shift zones are built on them).
    static void SetUp(VehicleInfo& info, vp::Vehicle& vehicle, bool isAutomatic);
};
