// One frame of the menu with the garage open, drawn offscreen at 1280×720: the top scene
// under its dimmer, the wallet header and the garage's five parameter rows, thumbnail and
// buttons, in software; and the menu alone beside it, to tell the dialog's share. The game
// is booted as it is at start (its own save in a temporary folder, English), the version
// check answered, the garage opened and settled first.
#include "core/CO.h"
#include "OffscreenWorld.h"
#include "app/AllComponents.h"
#include "core/ConfigManager.h"
#include "core/TextManager.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"
#include "screens/Garage/GarageDialogManager.h"
#include "screens/Registration/ScreenComponents.h"
#include "screens/TopScene/TopSceneManager.h"

#include <benchmark/benchmark.h>

static void BM_TopSceneGarageFrameOffscreen(benchmark::State& state) {
    OffscreenWorld stage("deadshift-bench-menu");
    if (!stage.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    engine::World& world = stage.World();
    RegisterAllComponents();
    RegisterTopScene(world.Scenes());
    GameManager& game = CreateGameRoot(world);
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    game.ConfigManager->IsSetupGameConfig = true;  // the normal menu, not the first start
    world.LoadSceneNow(CO::TOP_SCENE_NAME);
    stage.Frames(120);  // the version check answers, textures made, layouts cached
    if (state.range(0) == 1) world.FindObjectOfType<GarageDialogManager>(true)->ShowDialog(GarageDialogMode::MAINTENANCE);
    stage.Frames(60);  // the pop-up settles
    for (auto _ : state) stage.Frames(1);
    state.counters["draw_calls"] = stage.Display().GetRenderer().FrameStats().drawCalls;
}
// Argument 1: the garage open over the menu (the figure to watch); 0: the menu alone.
BENCHMARK(BM_TopSceneGarageFrameOffscreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
