// One gallery frame drawn offscreen at 1280×720: the UI pass with every widget and picture
// (layout, hit-test list, sliced and filled images, cached text), in software.
#include "OffscreenWorld.h"
#include "engine/registration/EngineComponents.h"
#include "screens/Gallery/GalleryScene.h"

#include <benchmark/benchmark.h>

// paint: 1 paints every frame (a watched run), 0 only lays it out (a headless --fast run).
static void BM_GalleryFrameOffscreen(benchmark::State& state) {
    OffscreenWorld stage({}, state.range(0) != 0);
    if (!stage.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    engine::RegisterEngineComponents();
    RegisterGalleryScene(stage.World().Scenes());
    stage.World().LoadSceneNow(GALLERY_SCENE_NAME);
    stage.Frames(10);  // textures made, layouts cached
    for (auto _ : state) stage.Frames(1);
    state.counters["draw_calls"] = stage.Display().GetRenderer().FrameStats().drawCalls;
}
BENCHMARK(BM_GalleryFrameOffscreen)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
