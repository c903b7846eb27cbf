#pragma once
// A vehicle's straight-line simulation: engine, clutch, gearbox, driven and free wheels with
// their friction, and the body moving along +z, stepped with a fixed time step and sub-stepped
// inside. Owned by whoever drives it (the vehicle controller component, the proving ground,
// tests); plain C++ needing nothing but its settings.
//
// Each inner step solves the drivetrain as stick-and-slip: the clutch either locks engine and
// gearbox together or carries its capacity while slipping; the driven tires either grip (they
// roll with the road and hold up to the curve's peak) or slide and deliver the falling part of
// their curve. The solver picks the consistent case, so a stiff tire never needs a tiny step.
// The same settings and inputs always give the same run.

#include "vehiclephysics/Clutch.h"
#include "vehiclephysics/Engine.h"
#include "vehiclephysics/Transmission.h"
#include "vehiclephysics/VehicleInputs.h"
#include "vehiclephysics/VehicleSettings.h"
#include "vehiclephysics/Wheel.h"

#include <functional>
#include <vector>

namespace vp {

class Vehicle {
public:
    // The road's surface at a distance along the track; null means "no ground here".
    using SurfaceProvider = std::function<const FrictionPreset*(float positionZM)>;

    explicit Vehicle(const VehicleSettings& settings = {});

    Engine& GetEngine() { return engine; }
    const Engine& GetEngine() const { return engine; }
    Clutch& GetClutch() { return clutch; }
    const Clutch& GetClutch() const { return clutch; }
    Transmission& GetTransmission() { return transmission; }
    const Transmission& GetTransmission() const { return transmission; }
    std::vector<Wheel>& Wheels() { return wheels; }
    const std::vector<Wheel>& Wheels() const { return wheels; }
    BodySettings& Body() { return body; }
    const BodySettings& Body() const { return body; }

    VehicleInputs Inputs;
    int SubSteps = 10;   // >= 1

    // Shifting with the vehicle's own engine RPM as the from-RPM.
    bool ShiftInto(int gear) { return transmission.ShiftInto(gear, engine.RPM(), clutch); }
    bool ShiftUp() { return transmission.ShiftUp(engine.RPM(), clutch); }
    bool ShiftDown() { return transmission.ShiftDown(engine.RPM(), clutch); }

    // Ground detection assigns each wheel the surface under it on every step and switches
    // the wheel controller's active preset when the surface changes. Off, the presets stay as
    // the host set them. Without a provider the ground is tarmac everywhere.
    bool GroundDetectionEnabled = true;
    void SetSurfaceProvider(SurfaceProvider provider) { surfaceProvider = std::move(provider); }

    // Traction control: the engine never turns more torque into the driven tires than they can
    // hold. While the tires grip, the drive is trimmed to the tire's peak force instead of
    // breaking them loose; once they slide forward (the clutch bit too hard after a shift, or
    // the car was launched spinning) the drive is cut until they roll with the road again.
    // With it on, more engine power can only leave the car as fast or faster, and the engine
    // RPM keeps following the road speed. Off, the tires break loose as physics has it.
    // It trims the engine, not the flywheel: pulling away with the engine revved above the
    // clutch's launch RPM, the plates bite with all they have until the engine is down to it,
    // and tires that cannot hold that bite spin: too few revs bog, too many spin.
    bool TractionControlEnabled = false;

    // An outside force along +z (N) acting through the next Step(), then cleared.
    void AddForce(float forceN) { externalForceN += forceN; }

    // Advances the simulation by dtSec (the engine's 50 Hz step), then reports shift events.
    void Step(float dtSec);

    float SpeedMps() const { return speedMps; }               // m/s along +z
    float PositionZM() const { return static_cast<float>(positionZM); }   // m along +z
    float AccelerationMps2() const { return accelerationMps2; }
    // The host moves the body itself (an engine rigid body, a reset): the wheels follow.
    void SetSpeedMps(float value);
    // Only the body's speed changes (an outside push through the host's rigid body); the
    // wheels and the drivetrain carry on and meet the new road speed on the next step.
    void SetBodySpeedMps(float value) { speedMps = value; }
    void SetPositionZM(float value) { positionZM = value; }
    // True while the driven tires slide with a clear slip.
    bool IsWheelSpinning() const { return wheelSpin; }
    // Throttle actually reaching the engine (zero while the gearbox cuts the drive).
    float EffectiveThrottle() const { return effectiveThrottle; }
    // Share of the engine's available torque in use, [0, 1]: the engine sound's load.
    float EngineLoad() const { return engineLoad; }
    float DrivenWheelRadiusM() const { return drivenRadiusM; }

    // Running state for replays, ghosts and resets.
    struct State {
        Engine::State EngineState;
        Clutch::State ClutchState;
        Transmission::State TransmissionState;
        double PositionZM = 0.0;
        float SpeedMps = 0.0f;
        float DrivenWheelAngularVelocity = 0.0f;
        float AccelerationMps2 = 0.0f;
        bool TiresGripping = true;
        int SlipDirection = 1;
    };
    State SaveState() const;
    void RestoreState(const State& s);

private:
    void DetectGround();
    void UpdateNormalLoads();
    void SubStep(float h);

    BodySettings body;
    Engine engine;
    Clutch clutch;
    Transmission transmission;
    std::vector<Wheel> wheels;
    SurfaceProvider surfaceProvider;

    double positionZM = 0.0;
    float speedMps = 0.0f;
    float drivenOmega = 0.0f;         // rad/s of the driven axle
    float accelerationMps2 = 0.0f;    // filtered, for the load transfer
    float externalForceN = 0.0f;
    bool tiresGripping = true;
    int slipDirection = 1;            // +1 wheel faster than road, -1 slower (locking)
    bool wheelSpin = false;
    float effectiveThrottle = 0.0f;
    float engineLoad = 0.0f;
    float drivenRadiusM = 0.32f;
    float drivenInertiaKgm2 = 0.0f;
    float freeInertiaOverR2 = 0.0f;   // kg: free wheels' inertia seen as mass
};

}  // namespace vp
