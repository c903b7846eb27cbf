/*
 * Turns a template's JSON into the settings a vehicle is built from. FromTemplate finds the root's
 * controller component, fills the body, engine, clutch and gearbox through ReadVehicle, then walks
 * the root's children and adds a wheel for each one that carries a wheel component. ReadVehicle
 * and ReadWheel write straight into the struct they are given, so a field the template leaves out
 * keeps the value already there. Range checks follow the reads, and a bad value is reported under
 * its template field name.
 */
#include "vehiclephysics/VehicleFields.h"

#include "engine/scene/FieldReader.h"

namespace vp {

void VehicleFields::ReadVehicle(engine::FieldReader& f, VehicleSettings& out) {
    f.Read("massKg", out.Body.MassKg);
    f.Read("dragCoefficient", out.Body.DragCoefficient);
    f.Read("frontalAreaM2", out.Body.FrontalAreaM2);
    f.Read("rollingResistance", out.Body.RollingResistance);
    f.Read("centerOfMassHeightM", out.Body.CenterOfMassHeightM);
    f.Read("drivelineInertiaKgm2", out.Body.DrivelineInertiaKgm2);

    f.Read("maxPowerKw", out.Engine.MaxPowerKw);
    f.Read("maxRPM", out.Engine.MaxRPM);
    f.Read("revLimiterRPM", out.Engine.RevLimiterRPM);
    f.Read("revLimiterEnabled", out.Engine.RevLimiterEnabled);
    f.Read("idleRPM", out.Engine.IdleRPM);
    f.Read("engineInertiaKgm2", out.Engine.InertiaKgm2);
    f.Read("engineBrakeFraction", out.Engine.EngineBrakeFraction);
    // Read into a flat list first, so the engine's own curve stays untouched until the template is
    // known to supply one. An absent or empty list keeps the existing curve.
    std::vector<float> curve;
    f.Read("torqueCurve", curve);   // [rpmFraction, torqueFraction, rpmFraction, torqueFraction, ...]
    if (!curve.empty()) {
        if (curve.size() % 2 != 0) {
            f.Fail("torqueCurve", "needs pairs of RPM fraction and torque fraction");
        }
        out.Engine.TorqueCurve.clear();
        // Each pair becomes one point: [0.2, 0.6, 1.0, 0.9] gives (0.2, 0.6) and (1.0, 0.9). The
        // bound i + 1 keeps the second read of a pair inside the list. RPM fractions must rise
        // strictly, so a repeated fraction fails just as a falling one does.
        for (size_t i = 0; i + 1 < curve.size(); i += 2) {
            if (!out.Engine.TorqueCurve.empty() && curve[i] <= out.Engine.TorqueCurve.back().RpmFraction) {
                f.Fail("torqueCurve", "RPM fractions must rise");
            }
            out.Engine.TorqueCurve.push_back({curve[i], curve[i + 1]});
        }
    }
    f.Read("turbo", out.Engine.ForcedInduction.Enabled);
    f.Read("turboGainMultiplier", out.Engine.ForcedInduction.PowerGainMultiplier);
    f.Read("turboSpoolUpSec", out.Engine.ForcedInduction.SpoolUpTimeSec);
    f.Read("turboSpoolDownSec", out.Engine.ForcedInduction.SpoolDownTimeSec);

    f.Read("clutchSlipTorqueNm", out.Clutch.SlipTorqueNm);
    f.Read("clutchLaunchEngageSec", out.Clutch.LaunchEngageTimeSec);
    f.Read("clutchShiftEngageSec", out.Clutch.ShiftEngageTimeSec);
    f.Read("clutchSlipTorquePeakFactor", out.Clutch.SlipTorquePeakFactor);
    f.Read("clutchLaunchControl", out.Clutch.LaunchControl);
    f.Read("clutchLaunchRPM", out.Clutch.LaunchRPM);

    f.ReadEnum("transmission", out.Transmission.Type,
               {{"Manual", TransmissionType::MANUAL}, {"AutomaticSequential", TransmissionType::AUTOMATIC_SEQUENTIAL}});
    f.Read("forwardGearRatios", out.Transmission.ForwardGearRatios);
    f.Read("reverseGearRatios", out.Transmission.ReverseGearRatios);
    f.Read("finalDriveRatio", out.Transmission.FinalDriveRatio);
    f.Read("transmissionEfficiency", out.Transmission.Efficiency);
    f.Read("shiftTimeSec", out.Transmission.ShiftTimeSec);
    f.Read("upShiftRPM", out.Transmission.UpShiftRPM);
    f.Read("downShiftRPM", out.Transmission.DownShiftRPM);
    f.Read("subSteps", out.SubSteps);

    // These checks wait until the fields are read because they judge the final values, defaults
    // included. A template that sets only maxRPM is still compared with the idle RPM already in
    // the settings, and equal values fail.
    if (out.Body.MassKg <= 0.0f) f.Fail("massKg", "must be above 0");
    if (out.Engine.MaxPowerKw <= 0.0f) f.Fail("maxPowerKw", "must be above 0");
    if (out.Engine.MaxRPM <= out.Engine.IdleRPM) f.Fail("maxRPM", "must be above idleRPM");
    if (out.Engine.InertiaKgm2 <= 0.0f) f.Fail("engineInertiaKgm2", "must be above 0");
    if (out.SubSteps < 1) f.Fail("subSteps", "must be at least 1");
    for (float r : out.Transmission.ForwardGearRatios) {
        if (r <= 0.0f) f.Fail("forwardGearRatios", "ratios must be above 0");
    }
}

void VehicleFields::ReadWheel(engine::FieldReader& f, WheelSettings& out) {
    f.Read("radiusM", out.RadiusM);
    f.Read("inertiaKgm2", out.InertiaKgm2);
    f.Read("driven", out.Driven);
    f.Read("maxBrakeTorqueNm", out.MaxBrakeTorqueNm);
    if (out.RadiusM <= 0.0f) f.Fail("radiusM", "must be above 0");
    if (out.InertiaKgm2 <= 0.0f) f.Fail("inertiaKgm2", "must be above 0");
}

namespace {

// Returns the first component of the given type, or null when the node has no component array or
// no match. The pointer leads into the node's own JSON, so it is valid only while that JSON lives
// unchanged.
const nlohmann::json* FindComponent(const nlohmann::json& node, std::string_view type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& c : *components) {
        if (c.is_object() && c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

VehicleSettings VehicleFields::FromTemplate(const nlohmann::json& root, const std::string& source) {
    VehicleSettings settings;
    const std::string rootName = root.value("name", "");
    const nlohmann::json* controller = FindComponent(root, "VehicleController");
    if (controller == nullptr) {
        throw engine::TemplateError(source, rootName, "VehicleController", "", "the root has no VehicleController");
    }
    engine::FieldReader vehicleFields(*controller, source, rootName, "VehicleController");
    ReadVehicle(vehicleFields, settings);
    // Must follow ReadVehicle, since it judges which fields have been read by then. A new template
    // field therefore needs its own Read call there.
    vehicleFields.CheckAllRead();

    // A fresh VehicleSettings already holds four default wheels. Without this the template's
    // wheels would be added behind them.
    settings.Wheels.clear();
    const auto children = root.find("children");
    if (children != root.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            const nlohmann::json* wheel = FindComponent(child, "WheelController");
            // Children without a wheel component are passed over. Only direct children are
            // searched, so a wheel nested deeper is not found here.
            if (wheel == nullptr) {
                continue;
            }
            WheelSettings w;
            w.Name = child.value("name", "");
            const std::string path = rootName + "/" + w.Name;
            engine::FieldReader wheelFields(*wheel, source, path, "WheelController");
            ReadWheel(wheelFields, w);
            wheelFields.CheckAllRead();
            // Read as the template build reads it, so 1e300 is an error here too.
            engine::FieldReader nodeFields(child, source, path, "");
            // A child without a position keeps offsets of 0, at the centre of mass. Height is
            // dropped because the settings hold only x and z. This reader gets no CheckAllRead, as
            // the child also holds keys it never reads, such as its name and components.
            if (nodeFields.Has("position")) {
                engine::Vector3 position;
                nodeFields.Read("position", position);
                w.PositionXM = position.x;
                w.PositionZM = position.z;
            }
            settings.Wheels.push_back(w);
        }
    }
    if (settings.Wheels.empty()) {
        throw engine::TemplateError(source, rootName, "WheelController", "", "a vehicle needs wheels");
    }
    return settings;
}

}  // namespace vp
