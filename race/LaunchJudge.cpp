/*
 * Measures a car's launch band in small steps and judges the start against it. BeginMeasuring
 * creates the sweep, ContinueMeasuring advances it and keeps the finished band, and OnStart
 * completes whatever is left before judging.
 */
#include "race/LaunchJudge.h"

#include "engine/log/Log.h"
#include "presentation/AudioManager.h"
#include "vehiclephysics/FrictionPreset.h"

#include <cstdio>
#include <limits>

void LaunchJudge::BeginMeasuring(const vp::VehicleSettings& body, const VehicleInfo& row, bool rainTires) {
    // A running sweep or a finished band is kept, so repeated calls do not start over.
    if (measurement || HasBand()) return;
    measurement = std::make_unique<LaunchBandMeasurement>(
        body, VehicleSetup::FromCatalogue(row), rainTires ? vp::FrictionPreset::Sand() : vp::FrictionPreset::Tarmac());
}

bool LaunchJudge::ContinueMeasuring(int launches) {
    if (!IsMeasuring() || !measurement->Step(launches)) return false;
    // The band is copied out before the measurement that produced it is freed.
    band = measurement->Band();
    measurement.reset();
    char line[160];
    std::snprintf(line, sizeof line, "launch band %.0f-%.0f RPM, perfect %.0f-%.0f (best %.0f: %.3f s to %.0f m)",
                  band.goodMin, band.goodMax, band.perfectMin, band.perfectMax, band.bestRPM, band.bestTimeSec,
                  LaunchBand::LAUNCH_DISTANCE_M);
    engine::Log::Debug("race", line);
    return true;
}

std::optional<LaunchTiming> LaunchJudge::OnStart(float rpm, AudioManager* audio) {
    // A second call returns the first judgement without replaying the sound or changing startRPM.
    if (result) return result;
    // No launch limit here: the rest of the sweep runs within this call, since the judgement needs
    // the band now.
    ContinueMeasuring(std::numeric_limits<int>::max());
    if (!HasBand()) return result;
    startRPM = rpm;
    result = band.Judge(rpm);
    SoundType sound = SoundType::LaunchGood;
    switch (*result) {
    case LaunchTiming::PERFECT: sound = SoundType::LaunchPerfect; break;
    case LaunchTiming::GOOD: sound = SoundType::LaunchGood; break;
    case LaunchTiming::BOG: sound = SoundType::LaunchBog; break;
    case LaunchTiming::WHEELSPIN: sound = SoundType::TireSlip; break;
    }
    if (audio) audio->PlaySound(sound);
    return result;
}
