// A whole 500 m run of a vehicle from its template at the game's 50 Hz step, set up the way a
// race sets it up. Real time of the run divided by the time it takes to simulate is the
// speed-up the counter reports.

#include "engine/resources/Resources.h"
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/VehicleFields.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

vp::VehicleSettings Load(const std::string& id, float powerKw, std::vector<float> gears) {
    const std::string path = "Prefabs/Vehicles/" + id;
    const auto text = engine::Resources::LoadText(path);
    vp::VehicleSettings s = text ? vp::VehicleFields::FromTemplate(nlohmann::json::parse(*text), path) : vp::VehicleSettings{};
    s.Engine.MaxPowerKw = powerKw;
    s.Transmission.ForwardGearRatios = std::move(gears);
    return s;
}

void Run500m(benchmark::State& state, const vp::VehicleSettings& settings) {
    double simulatedSec = 0.0;
    double wallSec = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        vp::Vehicle v(settings);
        v.GetEngine().Settings().RevLimiterEnabled = false;
        v.GetEngine().RecomputePeaks();
        v.GetClutch().Settings().SlipTorquePeakFactor = 1.05f;
        const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, {});
        benchmark::DoNotOptimize(r.FinishTimeSec);
        wallSec += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulatedSec += r.FinishTimeSec;
    }
    state.counters["sim_s_per_run"] = simulatedSec / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wallSec > 0.0 ? simulatedSec / wallSec : 0.0;
}

void BM_FamilyCar500m(benchmark::State& state) {
    static const vp::VehicleSettings s = Load("Vehicle_FamilyCar", 70.0f, {3.45f, 1.95f, 1.30f, 0.97f, 0.78f});
    Run500m(state, s);
}
BENCHMARK(BM_FamilyCar500m)->Unit(benchmark::kMicrosecond);

void BM_Supercar500m(benchmark::State& state) {
    static const vp::VehicleSettings s = Load("Vehicle_Supercar", 750.0f, {3.38f, 2.27f, 1.75f, 1.39f, 1.14f, 0.97f, 0.83f});
    Run500m(state, s);
}
BENCHMARK(BM_Supercar500m)->Unit(benchmark::kMicrosecond);

}  // namespace
