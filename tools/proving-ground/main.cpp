// deadshift-proving-ground: a vehicle from its template and catalogue row, set up the way a
// race sets it up, driven flat out down a straight road. Prints 0-100 km/h, time and speed
// at 100 m, 200 m and the finish, the shift points and the engine's characteristic RPMs; or,
// with --launch-band, the car's launch band as the race measures it.

#include "tools/common/CatalogueSource.h"
#include "vehicles/LaunchBand.h"
#include "vehicles/ShiftJudgement.h"
#include "vehicles/VehicleInfoListManager.h"
#include "vehicles/VehicleSetup.h"

#include "engine/scene/TemplateError.h"
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/VehicleFields.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Printed only for --help. A bad option gets a one-line message from main instead. Defaults quoted
// here, such as level 1 and 500 m, are set in Options, so changing one means changing both places.
const char* USAGE = R"(usage: deadshift-proving-ground [options]
  --vehicle ID          catalogue row and template of a vehicle (Vehicle_... or Enemy_...)
  --level N             parameter level 1..10 of engine, gears and tire (default 1)
  --template FILE       vehicle template JSON (default: resources/Prefabs/Vehicles/<ID>.json)
  --catalogue FILE      catalogue TSV (default: vehicle_p.tsv, vehicle_e.tsv for Enemy_ IDs)
  --power-kw X          engine maximum power, kW
  --gears A,B,...       forward gear ratios
  --final X             final drive ratio
  --tire X              forward friction force coefficient of every wheel
  --limit-rpm X         engine limit RPM (maximum RPM; the limiter sits at X / 1.2, off)
  --turbo GAIN,LAG      turbo power gain multiplier and spool-up time (s); --no-turbo
  --mass KG             body mass
  --clutch-factor X     clutch slip torque as a multiple of the current peak torque (default 1.05)
  --no-traction-control let the tires spin (the race's cars run with traction control)
  --auto                automatic gearbox (up at peak-power RPM, down at half peak-torque RPM)
  --shift-rpm A,B,...   shift up at these RPMs per gear (default: peak-power RPM)
  --launch-rpm X        rev to X against the brake before the start
  --surface NAME        Tarmac, Sand or Ice
  --distance M          run length (default 500)
  --perfect             after every up-shift: power x1.5 eased back over 2 s
  --late-slip           after every up-shift: 0.8 s on ice without throttle
  --trace               print time, gear, RPM, speed, clutch, power and wheel spin every 0.1 s
  --launch-band         measure the car's launch band instead (as the race does before its
                        count-down): every launch RPM from idle to the limit, its time to
                        100 m, its wheel spin and the lowest the engine fell to
)";

// Splits at commas and converts each part, so "3.2,2.1" gives two ratios. Empty text gives an
// empty list, and an empty part between two commas makes std::stof throw, which ends the program
// through main.
std::vector<float> Floats(const std::string& text) {
    std::vector<float> out;
    std::stringstream in(text);
    in.imbue(std::locale::classic());
    std::string part;
    while (std::getline(in, part, ',')) {
        out.push_back(std::stof(part));
    }
    return out;
}

// What the command line asked for, before any file is read. Run treats it as read-only and decides
// there which source wins.
struct Options {
    std::string vehicleId;
    int level = 1;
    std::string templateFile;
    std::string catalogueFile;
    // Unset must stay apart from zero: an empty optional leaves the template's or catalogue's
    // value in place, while any given number, 0 included, replaces it.
    std::optional<float> powerKw, finalRatio, tire, limitRpm, mass, launchRpm;
    std::optional<std::vector<float>> gears, turbo, shiftRpms;
    bool noTurbo = false;
    bool noTractionControl = false;
    std::optional<float> clutchFactor;
    bool automatic = false;
    std::string surface = "Tarmac";
    float distance = 500.0f;
    bool perfect = false;
    bool lateSlip = false;
    bool trace = false;
    bool launchBand = false;
};

// One pass from left to right, so a repeated option keeps its last value. Number conversions throw
// on text that is no number. Checks that concern a finished value wait until after the loop.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves the loop's own index, which is why i is captured by
        // reference. With "--level 3" at index 1, i becomes 2 here and the loop goes on at 3.
        // Without the step, "3" would be read as an unknown option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        // Acts as soon as it is reached: arguments after it are not looked at, but a bad one
        // before it has already thrown.
        if (a == "--help" || a == "-h") { std::cout << USAGE; std::exit(0); }
        else if (a == "--vehicle") o.vehicleId = value();
        else if (a == "--level") o.level = std::stoi(value());
        else if (a == "--template") o.templateFile = value();
        else if (a == "--catalogue") o.catalogueFile = value();
        else if (a == "--power-kw") o.powerKw = std::stof(value());
        else if (a == "--gears") o.gears = Floats(value());
        else if (a == "--final") o.finalRatio = std::stof(value());
        else if (a == "--tire") o.tire = std::stof(value());
        else if (a == "--limit-rpm") o.limitRpm = std::stof(value());
        else if (a == "--turbo") o.turbo = Floats(value());
        else if (a == "--no-turbo") o.noTurbo = true;
        else if (a == "--no-traction-control") o.noTractionControl = true;
        else if (a == "--mass") o.mass = std::stof(value());
        else if (a == "--clutch-factor") o.clutchFactor = std::stof(value());
        else if (a == "--auto") o.automatic = true;
        else if (a == "--shift-rpm") o.shiftRpms = Floats(value());
        else if (a == "--launch-rpm") o.launchRpm = std::stof(value());
        else if (a == "--surface") o.surface = value();
        else if (a == "--distance") o.distance = std::stof(value());
        else if (a == "--perfect") o.perfect = true;
        else if (a == "--late-slip") o.lateSlip = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--launch-band") o.launchBand = true;
        else throw std::runtime_error("unknown option " + a + " (see --help)");
    }
    if (o.level < 1 || o.level > 10) throw std::runtime_error("--level must be 1..10");
    // Run reads elements 0 and 1 without looking at the size again, so exactly two numbers must
    // have arrived.
    if (o.turbo && o.turbo->size() != 2) throw std::runtime_error("--turbo needs GAIN,LAG");
    return o;
}

// Reads the body, engine and gearbox settings of a template. The file name travels along so that a
// message can say which file was at fault.
vp::VehicleSettings LoadTemplate(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    nlohmann::json root;
    // The JSON library's message does not know the file name, so its exception is rethrown with
    // the name in front. FromTemplate gets the name as an argument and stays outside this block.
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    return vp::VehicleFields::FromTemplate(root, file);
}

// Builds the set-up in layers, template first, then catalogue row, then command line, and either
// measures the launch band or drives the run. Returns 0, or 2 when the run ends short of the
// finish; errors leave as exceptions.
int Run(const Options& o) {
    const std::string resources = DEADSHIFT_SOURCE_RESOURCE_DIR;
    vp::VehicleSettings settings;
    std::string templateFile = o.templateFile;
    // An explicit --template wins over the path built from the ID. The ID still chooses the
    // catalogue row further down, so one car's row can be tried on another's body.
    if (templateFile.empty() && !o.vehicleId.empty()) {
        templateFile = resources + "/Prefabs/Vehicles/" + o.vehicleId + ".json";
    }
    if (!templateFile.empty()) {
        settings = LoadTemplate(templateFile);
    } else {
        std::cerr << "no --vehicle or --template: using a generic rear-wheel-drive body\n";
    }

    // Catalogue values as the race applies them, then the command line's overrides.
    VehicleSetupValues values;
    // Without --vehicle these template numbers are what the run uses. The tire coefficient is not
    // among them and keeps the default of VehicleSetupValues unless --tire is given. With
    // --vehicle the whole struct is replaced below.
    values.maxPowerKw = settings.Engine.MaxPowerKw;
    values.limitRPM = settings.Engine.MaxRPM;
    values.gearRatios = settings.Transmission.ForwardGearRatios;
    values.finalDriveRatio = settings.Transmission.FinalDriveRatio;
    values.turbo = settings.Engine.ForcedInduction.Enabled;
    values.turboGainMultiplier = settings.Engine.ForcedInduction.PowerGainMultiplier;
    values.turboLagSec = settings.Engine.ForcedInduction.SpoolUpTimeSec;
    if (!o.vehicleId.empty()) {
        std::string catalogue = o.catalogueFile;
        if (catalogue.empty()) {
            // rfind with start position 0 can match only at the beginning, so this is a prefix
            // test: an ID starting with Enemy_ goes to vehicle_e.tsv, every other ID to
            // vehicle_p.tsv.
            catalogue = resources + "/Texts/Vehicles/" + (o.vehicleId.rfind("Enemy_", 0) == 0 ? "vehicle_e.tsv" : "vehicle_p.tsv");
        }
        // The game's own reader and set-up, so the tool sees exactly the values a race would.
        VehicleInfoListManager list(catalogue, content_tools::WithoutEditorNotes(content_tools::ReadSourceFile(catalogue)));
        VehicleInfo* row = list.GetVehicleInfo(o.vehicleId);
        if (!row) throw std::runtime_error(catalogue + ": no row " + o.vehicleId);
        // The levels have to be in the row before FromCatalogue turns it into values. This is the
        // only place --level affects the car; without --vehicle the number is merely printed.
        for (VehicleParameter* parameter : row->ParametersInSaveOrder()) parameter->Level = o.level;
        values = VehicleSetup::FromCatalogue(*row);
    }
    // The overrides come after the catalogue because the assignment above would wipe them out.
    // Each one touches its own value only, so the rest of the row still holds.
    if (o.powerKw) values.maxPowerKw = *o.powerKw;
    if (o.limitRpm) values.limitRPM = *o.limitRpm;
    if (o.tire) values.tireForceCoefficient = *o.tire;
    if (o.gears) values.gearRatios = *o.gears;
    if (o.finalRatio) values.finalDriveRatio = *o.finalRatio;
    // Giving the two numbers also switches the turbo on, even for a car whose row has none. The
    // --no-turbo line follows, so it wins when both are given, in whichever order they were typed.
    if (o.turbo) { values.turbo = true; values.turboGainMultiplier = (*o.turbo)[0]; values.turboLagSec = (*o.turbo)[1]; }
    if (o.noTurbo) values.turbo = false;
    if (o.clutchFactor) values.clutchSlipTorquePeakFactor = *o.clutchFactor;
    values.tractionControl = !o.noTractionControl;   // as the race runs its cars unless told
    // Mass belongs to the settings, not to the set-up values, so it must be changed before the
    // settings are handed to LaunchBand::Measure or to the Vehicle constructor.
    if (o.mass) settings.Body.MassKg = *o.mass;
    const vp::FrictionPreset* surface = vp::FrictionPreset::Find(o.surface);
    if (surface == nullptr) throw std::runtime_error("unknown surface " + o.surface + " (Tarmac, Sand, Ice)");

    // This mode returns before a vehicle is built here. Only settings, values and surface reach
    // the measurement, so --tire or --clutch-factor count, while --distance, --shift-rpm,
    // --perfect and --trace have no effect.
    if (o.launchBand) {
        // The race's tires on the chosen surface; the race measures the same way.
        const LaunchBand band = LaunchBand::Measure(settings, values, *surface);
        std::printf("%s level %d on %s: launch band %.0f-%.0f RPM, PERFECT %.0f-%.0f, best %.0f RPM (%.3f s to %.0f m)\n",
                    o.vehicleId.empty() ? "(generic)" : o.vehicleId.c_str(), o.level, surface->Name().c_str(), band.goodMin,
                    band.goodMax, band.perfectMin, band.perfectMax, band.bestRPM, band.bestTimeSec,
                    LaunchBand::LAUNCH_DISTANCE_M);
        for (const LaunchSample& sample : band.samples) {
            const char* judged = "";
            // Each sample is judged by the band it helped to measure, so the list shows where one
            // verdict turns into the next. A verdict without a case would print as blank.
            switch (band.Judge(sample.launchRPM)) {
            case LaunchTiming::BOG: judged = "BOG"; break;
            case LaunchTiming::GOOD: judged = "GOOD"; break;
            case LaunchTiming::PERFECT: judged = "PERFECT"; break;
            case LaunchTiming::WHEELSPIN: judged = "WHEELSPIN"; break;
            }
            std::printf("  %5.0f RPM  %7.3f s  spin %4.2f s  lowest %5.0f RPM  %s\n", sample.launchRPM, sample.timeSec,
                        sample.wheelSpinSec, sample.lowestRPM, judged);
        }
        return 0;
    }

    vp::Vehicle vehicle(settings);
    VehicleSetup::Apply(values, vehicle, o.automatic);
    // A reference, not a copy: the peak figures printed at the end are read from the engine as it
    // stands after the run.
    vp::Engine& engine = vehicle.GetEngine();
    // The unboosted power is kept apart because the boost is worked out from it at every step.
    // Starting from the engine's current power would multiply the boost again each time: 200 kW to
    // 300, then 450.
    const float powerKw = values.maxPowerKw;
    const float tire = values.tireForceCoefficient;
    vp::ProvingGroundOptions run;
    run.DistanceM = o.distance;
    // --auto takes two settings: Apply receives the flag for the gearbox, and the run must leave
    // shifting to the vehicle. Options not given keep the defaults of ProvingGroundOptions.
    if (o.automatic) run.Shift = vp::ProvingGroundOptions::ShiftMode::VEHICLE;
    if (o.shiftRpms) run.ShiftRPMs = *o.shiftRpms;
    if (o.launchRpm) run.LaunchRPM = *o.launchRpm;
    // The position argument is ignored, so the road has one surface from start to finish.
    vehicle.SetSurfaceProvider([surface](float) { return surface; });

    // The shift judgement's consequences, as the race applies them after an up-shift: a
    // PERFECT boost easing back, or a LATE slip on ice without throttle (no up-shift is
    // judged while it lasts).
    const ShiftConsequence perfect = ShiftJudgement::ConsequenceOf(ShiftChangeTiming::PERFECT);
    const ShiftConsequence late = ShiftJudgement::ConsequenceOf(ShiftChangeTiming::LATE);
    // Seconds since the last judged up-shift, with -1 for none yet. The listener writes it and the
    // step callback reads and advances it. Both hold the same shared pointer, so copies of the
    // callbacks still see one clock.
    auto sinceShift = std::make_shared<float>(-1.0f);
    vehicle.GetTransmission().AddShiftListener([sinceShift, o, late](const vp::ShiftEvent& e) {
        // Only --late-slip can make this true. With a slip of 0.8 s, a shift 0.5 s after the last
        // judged one counts as slipping, one after 0.9 s does not.
        const bool slipping = o.lateSlip && *sinceShift >= 0.0f && *sinceShift < late.slipSec;
        if (ShiftJudgement::IsJudged(e, slipping)) *sinceShift = 0.0f;
    });
    if (o.perfect || o.lateSlip) {
        // Applies the consequences for the current clock value and advances the clock last, so the
        // first call after a judged shift sees 0. The step length is copied here; a StepSec
        // changed later would not reach this clock.
        run.AfterStep = [sinceShift, o, powerKw, tire, surface, perfect, late, step = run.StepSec](vp::Vehicle& v, float) {
            // Until the first judged shift the car runs exactly as it was set up.
            if (*sinceShift < 0.0f) return;
            if (o.perfect) v.GetEngine().SetMaxPowerKw(perfect.PowerKwAt(powerKw, *sinceShift));
            if (o.lateSlip) {
                const bool slip = *sinceShift < late.slipSec;
                // Once off, detection stays off for the rest of the run. That is why the code
                // below writes both states at every step: ice during the slip, and afterwards the
                // chosen surface, full throttle and normal coefficients.
                v.GroundDetectionEnabled = false;
                v.Inputs.Throttle = slip ? 0.0f : 1.0f;
                for (vp::Wheel& w : v.Wheels()) {
                    w.Friction().ActivePreset = slip ? &vp::FrictionPreset::Ice() : surface;
                    w.Friction().ForwardForceCoefficient = slip ? ShiftJudgement::SLIP_FORWARD_FORCE_COEFFICIENT : tire;
                    w.Friction().ForwardSlipCoefficient =
                        slip ? ShiftJudgement::SLIP_FORWARD_SLIP_COEFFICIENT : ShiftJudgement::NORMAL_FORWARD_SLIP_COEFFICIENT;
                }
            }
            *sinceShift += step;
        };
    }

    // Wraps whatever step callback exists by now, so this block must follow the one above. The
    // inner call comes first, and the printed line shows the car with boost or slip already
    // applied.
    if (o.trace) {
        auto inner = run.AfterStep;
        // The counter sits behind a pointer because a lambda's own by-value captures are const
        // while it runs.
        auto steps = std::make_shared<int>(0);
        run.AfterStep = [inner, steps](vp::Vehicle& v, float t) {
            if (inner) inner(v, t);
            // Prints on steps 0, 5, 10 and so on. The 0.1 s promised in the usage text therefore
            // rests on a step of 0.02 s.
            if ((*steps)++ % 5 == 0) {
                float wheelRadPerSec = 0.0f;
                for (const vp::Wheel& w : v.Wheels()) {
                    // With several driven wheels the last one supplies the speed; with none it
                    // stays 0.
                    if (w.Settings().Driven) wheelRadPerSec = w.AngularVelocity();
                }
                // The speed the wheels force on the gearbox input. At 50 rad/s and a drive ratio
                // of 10 that is 500 rad/s, about 4775 RPM. The gap between this and the engine's
                // RPM shows how much the clutch slips.
                const float inputRPM = vp::RadPerSecToRpm(wheelRadPerSec * v.GetTransmission().DriveRatio());
                std::printf("t %6.2f  gear %d%s  %5.0f RPM (box %5.0f)  %6.1f km/h  clutch %.2f %s  boost %.2f  power %6.2f kW%s\n", t,
                            v.GetTransmission().Gear(), v.GetTransmission().IsShifting() ? "*" : " ", v.GetEngine().RPM(), inputRPM,
                            vp::MpsToKmh(v.SpeedMps()), v.GetClutch().Engagement(),
                            v.GetClutch().IsLocked() ? "locked " : "slipping", v.GetEngine().Boost(),
                            v.GetEngine().MaxPowerKw(), v.IsWheelSpinning() ? "  spin" : "");
            }
        };
    }
    // Listener, surface and step callbacks must all be in place by now, since the whole run
    // happens inside this call.
    const vp::ProvingGroundResult r = vp::ProvingGround::Run(vehicle, run);
    std::printf("%s level %d: %.0f kg, %.1f kW, tire %.2f, limit %.0f RPM, turbo %s, %zu gears, final %.2f, %s\n",
                o.vehicleId.empty() ? "(generic)" : o.vehicleId.c_str(), o.level, settings.Body.MassKg, powerKw, tire,
                values.limitRPM, values.turbo ? "on" : "off", values.gearRatios.size(), values.finalDriveRatio,
                surface->Name().c_str());
    std::printf("peak power  %7.1f kW  at %5.0f RPM\n", engine.PeakPowerKw(), engine.PeakPowerRPM());
    std::printf("peak torque %7.1f N·m at %5.0f RPM (clutch %.0f N·m)\n", engine.PeakTorqueNm(),
                engine.PeakTorqueRPM(), vehicle.GetClutch().SlipTorqueNm(engine.PeakTorqueNm()));
    // A negative time means the mark was not reached and prints as dashes. The buffer is static
    // and shared, so a printf may call this only once; a second call would overwrite the first
    // text. The cast gives both returns the same type, which the lambda needs.
    auto time = [](float t) { static char buf[32]; if (t < 0.0f) return "   --  "; std::snprintf(buf, sizeof buf, "%7.3f", t); return static_cast<const char*>(buf); };
    std::printf("0-100 km/h  %s s\n", time(r.ZeroTo100Sec));
    std::printf("100 m       %s s  %6.1f km/h\n", time(r.Time100mSec), r.Speed100mKmh);
    std::printf("200 m       %s s  %6.1f km/h\n", time(r.Time200mSec), r.Speed200mKmh);
    std::printf("%-4.0f m      %s s  %6.1f km/h%s\n", o.distance, time(r.FinishTimeSec), r.FinishSpeedKmh, r.Finished ? "" : "  (not reached)");
    std::printf("wheel spin  %7.2f s\n", r.WheelSpinSec);
    std::printf("shifts:\n");
    for (const vp::ProvingGroundShift& s : r.Shifts) {
        std::printf("  %d -> %d at %6.2f s from %5.0f RPM, %6.1f km/h\n", s.FromGear, s.ToGear, s.TimeSec, s.FromRPM, s.SpeedKmh);
    }
    // 2 keeps a run that fell short apart from the 1 main returns for errors, so a script can tell
    // them apart.
    return r.Finished ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& e) {
        // Bad options, unreadable files and unknown names all end here as one line on stderr. For
        // a malformed number the text is just what the standard library supplies.
        std::cerr << "deadshift-proving-ground: " << e.what() << "\n";
        return 1;
    }
}
