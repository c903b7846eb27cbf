/*
 * Turns a catalogue row into plain values, writes them to the physics vehicle and hands the
 * resulting engine RPMs back to the row. The values sit between the two steps so that a caller can
 * change them before Apply. Within Apply the engine comes before the gearbox, because the
 * automatic shift points are read from the engine's peaks.
 */
#include "vehicles/VehicleSetup.h"

#include "vehiclephysics/Vehicle.h"
#include "vehicles/VehicleInfo.h"

VehicleSetupValues VehicleSetup::FromCatalogue(const VehicleInfo& info) {
    VehicleSetupValues v;
    v.maxPowerKw = info.GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    v.limitRPM = info.EngineLimitRPM;
    v.turbo = info.IsUseTurbo;
    v.turboGainMultiplier = info.TurboGainMultiplier;
    v.turboLagSec = info.TurboLagSec;
    // Gears are counted from 0 here: with 5 gears, indices 0 to 4 give first to fifth, and Apply
    // adds them in that order.
    for (int gear = 0; gear < info.TotalGearCount; ++gear)
        v.gearRatios.push_back(info.GetVehicleParameter(VehicleParameterType::TRANSMISSION, gear).Value());
    v.finalDriveRatio = info.FinalGearRaito;
    v.tireForceCoefficient = info.GetVehicleParameter(VehicleParameterType::TIRE).Value();
    v.clutchSlipTorquePeakFactor = CLUTCH_SLIP_TORQUE_PEAK_FACTOR;
    return v;
}

void VehicleSetup::Apply(const VehicleSetupValues& values, vp::Vehicle& vehicle, bool isAutomatic) {
    vp::Engine& engine = vehicle.GetEngine();
    vp::EngineSettings& settings = engine.Settings();
    settings.MaxPowerKw = values.maxPowerKw;
    // A limit of 7200 RPM puts the limiter at 6000 while MaxRPM stays 7200.
    settings.RevLimiterRPM = values.limitRPM / REV_LIMITER_RATIO;
    settings.MaxRPM = values.limitRPM;
    settings.ForcedInduction.Enabled = values.turbo;
    settings.ForcedInduction.Type = vp::ForcedInductionType::TURBOCHARGER;
    settings.ForcedInduction.PowerGainMultiplier = values.turboGainMultiplier;
    settings.ForcedInduction.SpoolUpTimeSec = values.turboLagSec;
    // Refreshes the peaks once power, RPM range and turbo are set; the shift points below and
    // SetUp read them.
    engine.RecomputePeaks();
    engine.SetMaxPowerKw(settings.MaxPowerKw);
    // The game holds the throttle wide open, so the cars race with traction control: power the
    // tires cannot put down is trimmed rather than spun away, and a boost never costs time.
    vehicle.TractionControlEnabled = values.tractionControl;
    // The clutch is sized to the engine's peak torque at whatever power the race gives it.
    vehicle.GetClutch().Settings().SlipTorquePeakFactor = values.clutchSlipTorquePeakFactor;
    vp::Transmission& gearbox = vehicle.GetTransmission();
    // Ratios are added one by one, so gears the vehicle already had must go first.
    gearbox.ClearForwardGearRatios();
    for (float ratio : values.gearRatios) gearbox.AddForwardGearRatio(ratio);
    gearbox.ClearReverseGearRatios();
    gearbox.SetFinalDriveRatio(values.finalDriveRatio);
    for (vp::Wheel& wheel : vehicle.Wheels()) wheel.Friction().ForwardForceCoefficient = values.tireForceCoefficient;
    settings.RevLimiterEnabled = false;
    vp::TransmissionSettings& box = gearbox.Settings();
    if (isAutomatic) {
        box.Type = vp::TransmissionType::AUTOMATIC_SEQUENTIAL;
        // With peak power at 6500 RPM and peak torque at 4000, it shifts up at 6500 and down at
        // 2000. Going from a 3.0 to a 2.0 ratio drops 6500 to about 4333, well clear of the
        // down-shift.
        box.UpShiftRPM = engine.PeakPowerRPM();
        box.DownShiftRPM = engine.PeakTorqueRPM() * AUTOMATIC_DOWN_SHIFT_RATIO;
    } else {
        box.Type = vp::TransmissionType::MANUAL;
    }
}

void VehicleSetup::SetUp(VehicleInfo& info, vp::Vehicle& vehicle, bool isAutomatic) {
    Apply(FromCatalogue(info), vehicle, isAutomatic);
    const vp::Engine& engine = vehicle.GetEngine();
    // Must follow Apply, or the row would get the RPMs of the vehicle's previous settings.
    info.UpdateEngineRPMInfo(engine.Settings().MaxRPM, engine.PeakPowerRPM(), engine.PeakTorqueRPM());
}
