#include "vehiclephysics/Vehicle.h"

#include "vehiclephysics/Units.h"

#include <algorithm>
#include <cmath>

namespace vp {

namespace {

constexpr float MIN_SLIP_SPEED_MPS = 0.5f;     // slip ratios are measured against at least this speed
constexpr float WHEEL_SPIN_SLIP = 0.1f;        // slip ratio above which a sliding tire counts as spinning
constexpr float ACCEL_FILTER_SEC = 0.05f;      // smoothing of the acceleration used for load transfer
constexpr int MAX_CASE_TRIES = 6;
constexpr float LAUNCH_HOLD_SEC = 0.05f;       // how quickly the launch control pulls the engine to its launch RPM
constexpr float LAUNCH_DUMP_MARGIN = 1.02f;    // above this share of the launch RPM the flywheel dumps into the clutch

// Velocity after an impulse pq on inertia m with a resistance impulse rh that opposes motion
// and can hold the body still, never push it backwards.
float Resist(float pq, float m, float rh) {
    const float free = pq / m;
    const float dv = rh / m;
    if (std::fabs(free) <= dv) {
        return 0.0f;
    }
    return free - std::copysign(dv, free);
}

int SignOf(float x, int fallback) {
    return x > 0.0f ? 1 : (x < 0.0f ? -1 : fallback);
}

}  // namespace

Vehicle::Vehicle(const VehicleSettings& settings)
    : SubSteps(settings.SubSteps),
      body(settings.Body),
      engine(settings.Engine),
      clutch(settings.Clutch),
      transmission(settings.Transmission) {
    wheels.reserve(settings.Wheels.size());
    for (const WheelSettings& w : settings.Wheels) {
        wheels.emplace_back(w);
    }
    UpdateNormalLoads();
}

void Vehicle::Step(float dtSec) {
    if (dtSec > 0.0f) {
        // Wheel layout may have been edited by the host: gather the axle figures once a step.
        drivenInertiaKgm2 = 0.0f;
        freeInertiaOverR2 = 0.0f;
        float radiusSum = 0.0f;
        int drivenCount = 0;
        for (const Wheel& w : wheels) {
            const WheelSettings& s = w.Settings();
            const float r = std::max(s.RadiusM, 0.01f);
            if (s.Driven) {
                drivenInertiaKgm2 += s.InertiaKgm2;
                radiusSum += r;
                ++drivenCount;
            } else {
                freeInertiaOverR2 += s.InertiaKgm2 / (r * r);
            }
        }
        if (drivenCount > 0) {
            drivenRadiusM = radiusSum / static_cast<float>(drivenCount);
            drivenInertiaKgm2 += body.DrivelineInertiaKgm2;
        }
        if (GroundDetectionEnabled) {
            DetectGround();
        }
        const int n = std::max(SubSteps, 1);
        const float h = dtSec / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            SubStep(h);
        }
    }
    externalForceN = 0.0f;
    transmission.DispatchShiftEvents();
}

void Vehicle::SetSpeedMps(float value) {
    speedMps = value;
    drivenOmega = value / drivenRadiusM;
    tiresGripping = true;
}

Vehicle::State Vehicle::SaveState() const {
    return {engine.SaveState(), clutch.SaveState(), transmission.SaveState(), positionZM, speedMps,
            drivenOmega,        accelerationMps2,    tiresGripping,            slipDirection};
}

void Vehicle::RestoreState(const State& s) {
    engine.RestoreState(s.EngineState);
    clutch.RestoreState(s.ClutchState);
    transmission.RestoreState(s.TransmissionState);
    positionZM = s.PositionZM;
    speedMps = s.SpeedMps;
    drivenOmega = s.DrivenWheelAngularVelocity;
    accelerationMps2 = s.AccelerationMps2;
    tiresGripping = s.TiresGripping;
    slipDirection = s.SlipDirection;
}

void Vehicle::DetectGround() {
    for (Wheel& w : wheels) {
        const float z = PositionZM() + w.Settings().PositionZM;
        const FrictionPreset* ground = surfaceProvider ? surfaceProvider(z) : &FrictionPreset::Tarmac();
        if (ground != w.SurfacePreset()) {
            w.SetSurfacePreset(ground);
            if (ground != nullptr) {
                w.Friction().ActivePreset = ground;
            }
        }
    }
}

void Vehicle::UpdateNormalLoads() {
    // Two axles: wheels ahead of the centre of mass and wheels behind it. Acceleration moves
    // load to the rear in proportion to the centre of mass's height over the wheelbase.
    float frontZ = 0.0f;
    float rearZ = 0.0f;
    int frontCount = 0;
    int rearCount = 0;
    for (const Wheel& w : wheels) {
        if (w.Settings().PositionZM > 0.0f) {
            frontZ += w.Settings().PositionZM;
            ++frontCount;
        } else {
            rearZ += w.Settings().PositionZM;
            ++rearCount;
        }
    }
    const float weight = body.MassKg * GRAVITY_MPS2;
    if (frontCount == 0 || rearCount == 0) {
        for (Wheel& w : wheels) {
            w.SetNormalLoad(weight / static_cast<float>(wheels.size()));
        }
        return;
    }
    frontZ /= static_cast<float>(frontCount);
    rearZ /= static_cast<float>(rearCount);
    const float wheelbase = std::max(frontZ - rearZ, 0.1f);
    const float transfer = body.MassKg * accelerationMps2 * body.CenterOfMassHeightM / wheelbase;
    const float front = std::clamp(weight * (-rearZ) / wheelbase - transfer, 0.0f, weight);
    const float rear = weight - front;
    for (Wheel& w : wheels) {
        w.SetNormalLoad(w.Settings().PositionZM > 0.0f ? front / static_cast<float>(frontCount)
                                                       : rear / static_cast<float>(rearCount));
    }
}

void Vehicle::SubStep(float h) {
    transmission.Update(h, engine.RPM(), clutch);
    clutch.Update(h);
    float throttle = std::clamp(Inputs.Throttle, 0.0f, 1.0f);
    if (transmission.IsShifting()) {
        throttle = 0.0f;   // the drive is cut while the new gear goes in
    }
    effectiveThrottle = throttle;
    engine.UpdateBoost(throttle, h);
    UpdateNormalLoads();

    const bool hasDriven = drivenInertiaKgm2 > 0.0f;
    const float G = hasDriven ? transmission.DriveRatio() : 0.0f;
    const float eta = std::clamp(transmission.Settings().Efficiency, 0.01f, 1.0f);
    const float Ie = std::max(engine.Settings().InertiaKgm2, 1e-3f);
    const float Iw = hasDriven ? drivenInertiaKgm2 : 0.0f;
    const float r = drivenRadiusM;
    const float m = std::max(body.MassKg, 1.0f) + freeInertiaOverR2;

    const float we = engine.AngularVelocity();
    const float ww = drivenOmega;
    const float v = speedMps;
    float Te = engine.Torque(engine.RPM(), throttle);
    if (TractionControlEnabled && hasDriven && !tiresGripping && slipDirection > 0) {
        Te = std::min(Te, 0.0f);   // sliding forward: no drive until the tires roll again
    }
    float capC = G != 0.0f ? clutch.Capacity(engine.PeakTorqueNm()) : 0.0f;
    float launchTargetW = -1.0f;   // rad/s the launch holds the engine at, while it does
    if (clutch.IsLaunching() && capC > 0.0f && we > G * ww) {
        // Pulling away: at full throttle the clutch carries what keeps the engine at the launch
        // RPM, the way a drag racer slips it, up to its full slip torque. With less throttle
        // the plain engagement ramp comes back in proportion, so a gentle start still ends
        // with the clutch in rather than slipping for ever at a low hold.
        const ClutchSettings& cs = clutch.Settings();
        const float launchRPM = cs.LaunchRPM > 0.0f ? cs.LaunchRPM : engine.PeakTorqueRPM();
        const float idle = engine.Settings().IdleRPM;
        const float targetRPM = idle + (std::max(launchRPM, idle) - idle) * throttle;
        launchTargetW = RpmToRadPerSec(targetRPM);
        // On the way up from idle the plates already take a growing share of the torque, so
        // the car moves off while the engine climbs; above the launch RPM they bite harder.
        const float rise = std::clamp((engine.RPM() - idle) / std::max(targetRPM - idle, 1.0f), 0.0f, 1.0f);
        const float hold = engine.RPM() < targetRPM ? Te * rise * rise
                                                    : Te + Ie * (we - RpmToRadPerSec(targetRPM)) / LAUNCH_HOLD_SEC;
        capC = std::clamp(std::max(hold, (1.0f - throttle) * capC), 0.0f, clutch.SlipTorqueNm(engine.PeakTorqueNm()));
    }

    // Tires and brakes.
    const float brake = std::clamp(Inputs.Brake, 0.0f, 1.0f);
    const float slipVel = ww * r - v;
    const float slip0 = slipVel / std::max({std::fabs(v), std::fabs(ww * r), MIN_SLIP_SPEED_MPS});
    float capT = 0.0f;
    float kinetic = 0.0f;
    float drivenBrakeNm = 0.0f;
    float freeBrakeN = 0.0f;
    float freeGripN = 0.0f;
    for (const Wheel& w : wheels) {
        const WheelFriction& f = w.Friction();
        const FrictionPreset& preset = f.ActivePreset ? *f.ActivePreset : FrictionPreset::Tarmac();
        const float grip = std::max(f.ForwardForceCoefficient, 0.0f) * w.NormalLoadN();
        if (w.Settings().Driven) {
            capT += grip * preset.Forward().PeakGrip();
            const float x = std::fabs(slip0) * (1.0f + std::max(f.ForwardSlipCoefficient, 0.0f));
            kinetic += grip * preset.Forward().SlidingGrip(x);
            drivenBrakeNm += brake * w.Settings().MaxBrakeTorqueNm;
        } else {
            freeBrakeN += brake * w.Settings().MaxBrakeTorqueNm / std::max(w.Settings().RadiusM, 0.01f);
            freeGripN += grip * preset.Forward().PeakGrip();
        }
    }
    const float speed = std::fabs(v);
    const float drag = 0.5f * AIR_DENSITY_KGM3 * body.DragCoefficient * body.FrontalAreaM2 * speed * speed;
    const float Qbody = externalForceN - std::copysign(drag, v);
    const float Rbody = body.RollingResistance * body.MassKg * GRAVITY_MPS2 + std::min(freeBrakeN, freeGripN);

    // Traction control also holds the clutch's bite while it slips (after a shift, pulling
    // away) to what the tires take at their peak; whether the plates hold once locked is
    // still their full capacity.
    // The engine then gives no more than the clutch passes: pulling away it holds its launch
    // RPM, after a shift it falls quickly to the new gear's speed, so the clutch soon locks
    // and the engine RPM follows the road again.
    // Traction control trims what the engine makes, not what the flywheel holds: a car
    // launched with the engine revved above its launch RPM has the plates bite as hard as
    // they can until the flywheel has come down to it, and if that bite is more than the
    // tires hold they spin (then the drive is cut until they roll again, as above).
    float slipCapC = capC;
    const bool flywheelDump = launchTargetW > 0.0f && we > launchTargetW * LAUNCH_DUMP_MARGIN;
    if (TractionControlEnabled && hasDriven && G != 0.0f && !flywheelDump) {
        slipCapC = std::min(capC, capT * r / (eta * std::fabs(G)));
        if (slipCapC < capC && !clutch.IsLocked()) {
            // Pulling away the engine is brought to the launch RPM and held there (it may
            // have been revved above it before the start).
            const float held = launchTargetW > 0.0f ? slipCapC + Ie * (launchTargetW - we) / LAUNCH_HOLD_SEC : 0.0f;
            Te = std::min(Te, std::max(held, 0.0f));
        }
    }

    bool locked = clutch.IsLocked() && capC > 0.0f;
    bool gripping = tiresGripping || !hasDriven;
    int clutchDir = SignOf(we - G * ww, SignOf(Te, 1));
    float we1 = we;
    float ww1 = ww;
    float v1 = v;
    float teDrive = Te;   // the engine torque actually driving, below Te when traction control trims it
    for (int attempt = 0; attempt < MAX_CASE_TRIES; ++attempt) {
        teDrive = Te;
        const float Tc = slipCapC * static_cast<float>(clutchDir);
        const float Ft = kinetic * static_cast<float>(slipDirection);
        if (gripping) {
            const float rr = hasDriven ? r : 1.0f;
            float M = m + Iw / (rr * rr);
            float p = m * v + Iw * ww / rr;
            float Q = Qbody;
            if (locked) {
                M += Ie * G * G / (rr * rr);
                p += Ie * we * G / rr;
                Q += eta * Te * G / rr;
            } else {
                we1 = we + (Te - Tc) * h / Ie;
                Q += eta * Tc * G / rr;
            }
            v1 = Resist(p + Q * h, M, (Rbody + drivenBrakeNm / rr) * h);
            ww1 = hasDriven ? v1 / rr : 0.0f;
            if (locked) {
                we1 = G * ww1;
            }
        } else {
            if (locked) {
                const float I = Iw + Ie * G * G;
                const float L = Iw * ww + Ie * G * we;
                ww1 = Resist(L + (eta * Te * G - Ft * r) * h, I, drivenBrakeNm * h);
                we1 = G * ww1;
            } else {
                we1 = we + (Te - Tc) * h / Ie;
                ww1 = Resist(Iw * ww + (eta * Tc * G - Ft * r) * h, Iw, drivenBrakeNm * h);
            }
            v1 = Resist(m * v + (Qbody + Ft) * h, m, Rbody * h);
        }
        we1 = std::max(we1, 0.0f);

        if (TractionControlEnabled && hasDriven && gripping && locked && G != 0.0f) {
            // Trim the drive to what the tires hold at their peak, when the full torque would
            // break them loose forwards.
            const float Jt = m * (v1 - v) - Qbody * h + (v1 != 0.0f ? std::copysign(Rbody * h, v1) : 0.0f);
            if (v1 > 0.0f && Jt > capT * h) {
                const float rr = r;
                const float M = m + Iw / (rr * rr) + Ie * G * G / (rr * rr);
                const float p = m * v + Iw * ww / rr + Ie * we * G / rr;
                const float vHeld = v + (capT + Qbody - Rbody) * h / m;
                const float Rtot = Rbody + drivenBrakeNm / rr;
                const float teHeld = ((M * vHeld - p) / h + Rtot - Qbody) * rr / (eta * G);
                if (vHeld > 0.0f && teHeld >= 0.0f && teHeld < Te) {
                    teDrive = teHeld;
                    v1 = vHeld;
                    ww1 = v1 / rr;
                    we1 = std::max(G * ww1, 0.0f);
                }
            }
        }

        bool changed = false;
        if (locked) {
            const float Jc = teDrive * h - Ie * (we1 - we);
            if (std::fabs(Jc) > capC * h * 1.0001f) {
                locked = false;
                clutchDir = SignOf(Jc, 1);
                changed = true;
            }
        } else if (capC > 0.0f) {
            const float rel1 = we1 - G * ww1;
            if (rel1 * static_cast<float>(clutchDir) <= 0.0f) {
                locked = true;   // the plates caught up with each other during the step
                changed = true;
            }
        }
        if (hasDriven) {
            if (gripping) {
                const float Jt = m * (v1 - v) - Qbody * h + (v1 != 0.0f ? std::copysign(Rbody * h, v1) : 0.0f);
                if (v1 != 0.0f && std::fabs(Jt) > capT * h * 1.0001f) {
                    gripping = false;
                    slipDirection = SignOf(Jt, 1);
                    changed = true;
                }
            } else if ((ww1 * r - v1) * static_cast<float>(slipDirection) <= 0.0f) {
                gripping = true;   // the tire's slip ran out: it rolls with the road again
                changed = true;
            }
        }
        if (!changed) {
            break;
        }
    }

    clutch.SetLocked(locked);
    tiresGripping = gripping;
    const float a = (v1 - v) / h;
    accelerationMps2 += (a - accelerationMps2) * std::min(1.0f, h / ACCEL_FILTER_SEC);
    speedMps = v1;
    drivenOmega = ww1;
    engine.SetRPM(RadPerSecToRpm(we1));
    positionZM += static_cast<double>(v1) * h;

    const float slip1 = hasDriven ? (ww1 * r - v1) / std::max({std::fabs(v1), std::fabs(ww1 * r), MIN_SLIP_SPEED_MPS}) : 0.0f;
    wheelSpin = hasDriven && !gripping && std::fabs(slip1) > WHEEL_SPIN_SLIP;
    const float available = engine.FullThrottleTorque(engine.RPM(), engine.Boost());
    engineLoad = available > 0.0f ? std::clamp(teDrive / available, 0.0f, 1.0f) : 0.0f;
    for (Wheel& w : wheels) {
        if (w.Settings().Driven) {
            w.SetMotion(ww1, slip1, !gripping, h);
        } else {
            w.SetMotion(v1 / std::max(w.Settings().RadiusM, 0.01f), 0.0f, false, h);
        }
    }
}

}  // namespace vp
