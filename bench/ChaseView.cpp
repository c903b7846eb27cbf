// One chase-view frame offscreen at 1280×720: sky, road and scenery, two vehicles, 60
// zombies with their bars, bullets, and 50 live particles. The race's camera keeps its view
// direction, so its sky is painted once and copied back; the turning-camera case repaints
// the sky every frame, the cost of a camera that swings (the start of a race).

#include "engine/platform/Display.h"
#include "presentation/world/ChaseView.h"
#include "presentation/world/WorldEffects.h"

#include <benchmark/benchmark.h>

namespace {

void ChaseViewFrame(benchmark::State& state, bool turningCamera) {
    engine::DisplaySettings settings;
    settings.headless = true;
    std::string error;
    auto display = engine::Display::Open(settings, &error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    ChaseView view;
    view.SetSky(SkyBoxType::SUNSET);
    view.SetStage("Field_Suburb", 300.0f);
    view.AddVehicle(VehicleLooks::ForVehicleId("Vehicle_MuscleCar"), {14.0f, 0.0f, 0.0f});
    view.AddVehicle(VehicleLooks::ForVehicleId("Enemy_PoliceCruiser"), {21.2f, 0.0f, 0.0f});
    for (int i = 0; i < 60; ++i) {
        ChaseView::Zombie z;
        z.position = {(i % 2 ? 12.5f : 19.5f) + static_cast<float>(i % 5) * 0.7f, 0.0f, 20.0f + static_cast<float>(i) * 4.0f};
        z.variant = i;
        view.zombies.push_back(z);
    }
    view.bullets.push_back({{14.0f, 2.2f, 10.0f}, {0.0f, 0.0f, 300.0f}});
    view.bullets.push_back({{21.2f, 2.2f, 14.0f}, {0.0f, 0.0f, 300.0f}});
    // 50 particles: a long-lived burst kept alive through the run.
    engine::ParticleSettings burst = WorldEffects::DeathExplosion();
    burst.burstCount = 50;
    burst.lifetimeMinSec = burst.lifetimeMaxSec = 1e6f;
    burst.gravity = {};
    burst.drag = 0.0f;
    burst.speedMin = burst.speedMax = 0.0f;
    burst.boxSize = {3.0f, 2.0f, 3.0f};
    view.SpawnEffect(burst, {14.0f, 1.5f, 25.0f});
    view.FollowFrom({14.0f, 0.0f, 0.0f});
    engine::Renderer& renderer = display->GetRenderer();
    const engine::Quaternion steady = view.camera.rotation;
    int frameIndex = 0;
    for (auto _ : state) {
        if (turningCamera)
            view.camera.rotation = engine::Quaternion::Euler(0.0f, (frameIndex++ % 2 ? 0.2f : -0.2f), 0.0f) * steady;
        renderer.Clear(engine::Color::Black());
        view.Update(1.0f / 60.0f);
        view.Draw(renderer);
        benchmark::DoNotOptimize(renderer.FrameStats().triangles);
    }
    state.counters["triangles"] = view.LastTriangleCount();
}
void BM_ChaseViewFrame(benchmark::State& state) { ChaseViewFrame(state, false); }
void BM_ChaseViewFrameTurningCamera(benchmark::State& state) { ChaseViewFrame(state, true); }
BENCHMARK(BM_ChaseViewFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaseViewFrameTurningCamera)->Unit(benchmark::kMillisecond);

}  // namespace
