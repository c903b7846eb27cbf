#include "vehicles/LaunchBand.h"

#include "vehiclephysics/FrictionPreset.h"
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/VehicleSettings.h"
#include "vehicles/ShiftJudgement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

LaunchTiming LaunchBand::Judge(float rpm) const {
    if (rpm < goodMin) return LaunchTiming::BOG;
    if (rpm > goodMax) return LaunchTiming::WHEELSPIN;
    if (rpm >= perfectMin && rpm <= perfectMax) return LaunchTiming::PERFECT;
    return LaunchTiming::GOOD;
}

LaunchBand LaunchBand::Measure(const vp::VehicleSettings& body, const VehicleInfo& row, const vp::FrictionPreset& surface) {
    return Measure(body, VehicleSetup::FromCatalogue(row), surface);
}

LaunchSample LaunchBand::Launch(const vp::VehicleSettings& body, const VehicleSetupValues& values,
                                const vp::FrictionPreset& surface, float launchRPM, float distanceM) {
    vp::Vehicle car(body);
    VehicleSetup::Apply(values, car, false);
    // The tires as the race gives them their grip once the car stands on the road.
    car.GroundDetectionEnabled = false;
    for (vp::Wheel& wheel : car.Wheels()) {
        wheel.SetSurfacePreset(&surface);
        wheel.Friction().ActivePreset = &surface;
        wheel.Friction().ForwardSlipCoefficient = ShiftJudgement::NORMAL_FORWARD_SLIP_COEFFICIENT;
    }
    // On the brake in neutral, the player holding the engine at the launch RPM with the
    // throttle (or leaving it at idle).
    car.Inputs.Brake = 1.0f;
    for (float t = 0.0f; t < REV_SEC; t += STEP_SEC) {
        car.Inputs.Throttle = launchRPM > 0.0f && car.GetEngine().RPM() < launchRPM ? 1.0f : 0.0f;
        car.Step(STEP_SEC);
    }
    LaunchSample sample;
    sample.launchRPM = car.GetEngine().RPM();
    sample.lowestRPM = std::numeric_limits<float>::max();
    vp::ProvingGroundOptions run;
    run.DistanceM = distanceM;
    run.StepSec = STEP_SEC;
    run.MaxTimeSec = 60.0f;
    run.AfterStep = [&sample](vp::Vehicle& v, float) {
        const vp::Clutch& clutch = v.GetClutch();
        if (clutch.IsLaunching() && clutch.Engagement() > 0.0f)
            sample.lowestRPM = std::min(sample.lowestRPM, v.GetEngine().RPM());
        // The launch is the pull away in first gear; a later shift's chirp is the shift's.
        if (v.GetTransmission().Gear() <= 1 && v.IsWheelSpinning()) sample.wheelSpinSec += STEP_SEC;
    };
    const vp::ProvingGroundResult result = vp::ProvingGround::Run(car, run);
    sample.timeSec = result.Finished ? result.FinishTimeSec : run.MaxTimeSec;
    if (sample.lowestRPM == std::numeric_limits<float>::max()) sample.lowestRPM = sample.launchRPM;
    return sample;
}

LaunchBand LaunchBand::Measure(const vp::VehicleSettings& body, const VehicleSetupValues& values,
                               const vp::FrictionPreset& surface) {
    LaunchBandMeasurement measurement(body, values, surface);
    while (!measurement.Step(std::numeric_limits<int>::max())) {
    }
    return measurement.Band();
}

LaunchBandMeasurement::LaunchBandMeasurement(const vp::VehicleSettings& body_, const VehicleSetupValues& values_,
                                             const vp::FrictionPreset& surface_)
    : body(body_), values(values_), surface(&surface_) {
    band.idleRPM = body.Engine.IdleRPM;
    band.topRPM = values.limitRPM > 0.0f ? values.limitRPM : body.Engine.MaxRPM;
    // From idle, then every RPM_STEP from the first step above idle to the engine's limit.
    launchRPMs.push_back(0.0f);
    for (float rpm = std::ceil((band.idleRPM + 1.0f) / LaunchBand::RPM_STEP) * LaunchBand::RPM_STEP; rpm <= band.topRPM;
         rpm += LaunchBand::RPM_STEP)
        launchRPMs.push_back(rpm);
}

bool LaunchBandMeasurement::Step(int launches) {
    for (; launches > 0 && next < launchRPMs.size(); --launches, ++next)
        measured.push_back(LaunchBand::Launch(body, values, *surface, launchRPMs[next]));
    if (next < launchRPMs.size()) return false;
    if (!finished) Finish();
    return true;
}

void LaunchBandMeasurement::Finish() {
    finished = true;
    band.samples = std::move(measured);
    std::stable_sort(band.samples.begin(), band.samples.end(),
                     [](const LaunchSample& a, const LaunchSample& b) { return a.launchRPM < b.launchRPM; });
    // The quickest launch that keeps the tires gripping (a car that spins them at any revs:
    // the quickest of all).
    auto quicker = [](const LaunchSample& a, const LaunchSample& b) {
        if ((a.wheelSpinSec == 0.0f) != (b.wheelSpinSec == 0.0f)) return a.wheelSpinSec == 0.0f;
        return a.timeSec < b.timeSec;
    };
    const auto best = std::min_element(band.samples.begin(), band.samples.end(), quicker);
    band.bestRPM = best->launchRPM;
    band.bestTimeSec = best->timeSec;
    // The unbroken runs of launches around the quickest that stay within each margin of it
    // with the tires gripping all the way.
    const auto bestIndex = static_cast<std::size_t>(best - band.samples.begin());
    auto clean = [&](std::size_t i, float margin) {
        return band.samples[i].timeSec <= band.bestTimeSec + margin &&
               band.samples[i].wheelSpinSec <= band.samples[bestIndex].wheelSpinSec;
    };
    auto span = [&](float margin, float& lo, float& hi) {
        std::size_t first = bestIndex, last = bestIndex;
        while (first > 0 && clean(first - 1, margin)) --first;
        while (last + 1 < band.samples.size() && clean(last + 1, margin)) ++last;
        lo = band.samples[first].launchRPM;
        hi = band.samples[last].launchRPM;
    };
    span(LaunchBand::GOOD_MARGIN_SEC, band.goodMin, band.goodMax);
    span(LaunchBand::PERFECT_MARGIN_SEC, band.perfectMin, band.perfectMax);
}
