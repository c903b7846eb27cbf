// One gallery frame drawn offscreen at 1280×720: the UI pass with every widget and picture
// (layout, hit-test list, sliced and filled images, cached text), in software.
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/registration/EngineComponents.h"
#include "screens/Gallery/GalleryScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// paint: 1 paints every frame (a watched run), 0 only lays it out (a headless --fast run).
static void BM_GalleryFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::DisplaySettings settings;
    settings.headless = true;
    auto display = engine::Display::Open(settings);
    if (!display) {
        state.SkipWithError("no display");
        return;
    }
    engine::ManualClock clock;
    engine::World world(clock);
    engine::Frontend frontend(display.get());
    frontend.SetDrawEveryFrame(state.range(0) != 0);
    world.SetFramePhases(&frontend);
    engine::RegisterEngineComponents();
    RegisterGalleryScene(world.Scenes());
    world.LoadSceneNow(GALLERY_SCENE_NAME);
    for (int i = 0; i < 10; ++i) {  // textures made, layouts cached
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
    state.counters["draw_calls"] = display->GetRenderer().FrameStats().drawCalls;
}
BENCHMARK(BM_GalleryFrameOffscreen)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
