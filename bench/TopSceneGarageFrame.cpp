// One frame of the menu with the garage open, drawn offscreen at 1280×720: the top scene
// under its dimmer, the wallet header and the garage's five parameter rows, thumbnail and
// buttons, in software; and the menu alone beside it, to tell the dialog's share. The game is booted as it is at start (its own save in a temporary
// folder, English), the version check answered, the garage opened and settled first.
#include "app/AllComponents.h"
#include "screens/ScreenComponents.h"
#include "core/EncryptedPrefs.h"
#include "core/ConfigManager.h"
#include "core/TextManager.h"
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"
#include "screens/Garage/GarageDialogManager.h"
#include "screens/TopScene/TopSceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

static void BM_TopSceneGarageFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("deadshift-bench-menu-" + std::to_string(std::random_device{}()));
    EncryptedPrefs::UseStoreFile(saveDir / "prefs.sqlite");
    {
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
        world.SetFramePhases(&frontend);
        RegisterAllComponents();
        RegisterTopScene(world.Scenes());
        GameManager& game = CreateGameRoot(world);
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
        game.ConfigManager->IsSetupGameConfig = true;  // the normal menu, not the first start
        world.LoadSceneNow(TopSceneManager::SCENE_NAME);
        for (int i = 0; i < 120; ++i) {  // the version check answers, textures made, layouts cached
            clock.Advance(1.0 / 60);
            world.RunFrame();
        }
        if (state.range(0) == 1)
            world.FindObjectOfType<GarageDialogManager>(true)->ShowDialog(GarageDialogMode::MAINTENANCE);
        for (int i = 0; i < 60; ++i) {  // the pop-up settles
            clock.Advance(1.0 / 60);
            world.RunFrame();
        }
        for (auto _ : state) {
            clock.Advance(1.0 / 60);
            world.RunFrame();
        }
        state.counters["draw_calls"] = display->GetRenderer().FrameStats().drawCalls;
    }
    EncryptedPrefs::UseStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}
// Argument 1: the garage open over the menu (the figure to watch); 0: the menu alone.
BENCHMARK(BM_TopSceneGarageFrameOffscreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
