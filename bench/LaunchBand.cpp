// Measuring a car's launch band, as the race does once before its count-down: every launch RPM
// from idle to the limit, each raced over the first 100 m. The race spreads the sweep over its
// first frames (LaunchJudge::LAUNCHES_PER_FRAME), so a frame's share is this over the launches
// times that.

#include "core/CO.h"
#include "engine/resources/Resources.h"
#include "vehiclephysics/FrictionPreset.h"
#include "vehiclephysics/VehicleFields.h"
#include "vehicles/LaunchBand.h"
#include "vehicles/VehicleInfoListManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

void MeasureBand(benchmark::State& state, const char* id) {
    static VehicleInfoListManager catalogue{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    VehicleInfo* row = catalogue.GetVehicleInfo(id);
    if (!row) {
        state.SkipWithError("no such car in the catalogue");
        return;
    }
    const std::string path = row->GetPathVehicleTemplate();
    const auto text = engine::Resources::LoadText(path);
    const vp::VehicleSettings body = vp::VehicleFields::FromTemplate(nlohmann::json::parse(text.value_or("{}")), path);
    std::size_t launches = 0;
    for (auto _ : state) {
        const LaunchBand band = LaunchBand::Measure(body, *row, vp::FrictionPreset::Tarmac());
        benchmark::DoNotOptimize(band.goodMin);
        launches = band.samples.size();
    }
    state.counters["launches"] = static_cast<double>(launches);
}

void BM_FamilyCarLaunchBand(benchmark::State& state) { MeasureBand(state, "Vehicle_FamilyCar"); }
BENCHMARK(BM_FamilyCarLaunchBand)->Unit(benchmark::kMillisecond);

void BM_SupercarLaunchBand(benchmark::State& state) { MeasureBand(state, "Vehicle_Supercar"); }
BENCHMARK(BM_SupercarLaunchBand)->Unit(benchmark::kMillisecond);

}  // namespace
