#pragma once
// Everything a template sets for a vehicle, in one plain struct: body, engine, clutch,
// gearbox, wheels and the number of sub-steps per physics step.

#include "vehiclephysics/BodySettings.h"
#include "vehiclephysics/ClutchSettings.h"
#include "vehiclephysics/EngineSettings.h"
#include "vehiclephysics/TransmissionSettings.h"
#include "vehiclephysics/WheelSettings.h"

#include <vector>

namespace vp {

struct VehicleSettings {
    BodySettings Body;
    EngineSettings Engine;
    ClutchSettings Clutch;
    TransmissionSettings Transmission;
    // Default: a front-engined rear-wheel-drive car with a 2.6 m wheelbase.
    std::vector<WheelSettings> Wheels = {
        {"WheelFL", -0.78f, 1.2f, 0.32f, 1.0f, false, 1800.0f},
        {"WheelFR", 0.78f, 1.2f, 0.32f, 1.0f, false, 1800.0f},
        {"WheelRL", -0.78f, -1.4f, 0.32f, 1.0f, true, 1200.0f},
        {"WheelRR", 0.78f, -1.4f, 0.32f, 1.0f, true, 1200.0f},
    };
    int SubSteps = 10;   // >= 1: inner steps per Step() call (50 Hz outer step: 2 ms inner)
};

}  // namespace vp
