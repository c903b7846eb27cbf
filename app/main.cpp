// Deadshift: the game binary's entry point and its command line.
//   deadshift [--scene NAME] [--headless [--fast]] [--seconds S] [--screenshot FILE.png]
//             [--play-script FILE] [--save-dir DIR] [--check-resources] [--help]
//             [--replay FILE]   (headless and fast always: see app/Replay.h)
//             [--race STAGE:DIFFICULTY [--vehicle ID]] [--driver SKILL]   (development builds)
//             [--ads fill=F,latency=S] [--notch TOP,BOTTOM]   (development builds)
// Headless runs use the dummy video and audio drivers and a clock that advances exactly one
// frame (1/60 s) per frame, so a run of S seconds is S × 60 frames; they are paced to real
// time like the window unless --fast runs the frames back to back. That one clock is every
// clock the game reads (frame time, real time, the wall clock: engine::WallClock), so a fast
// run plays exactly like a real-time one, only sooner. A fast run draws only the frames it
// takes pictures of, and keeps real time only while a web answer or an
// advertisement's load is awaited.
#include "core/CO.h"
#include "ads/AdManager.h"
#include "ads/AppReviewManager.h"
#include "sdk/review/DesktopReviewProvider.h"
#include "ads/BannerAdView.h"
#include "ads/FullScreenAdOverlay.h"
#include "app/AllComponents.h"
#include "app/CommandLine.h"
#include "screens/Registration/ScreenComponents.h"
#include "core/BuildConfig.h"
#include "core/EncryptedPrefs.h"
#include "core/FadeManager.h"
#include "engine/app/Application.h"
#include "engine/playscript/PlayScript.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/frontend/Frontend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/time/SystemClock.h"
#include "engine/util/GameRandom.h"
#include "app/ResourceCheck.h"
#include "engine/log/Log.h"
#include "online/DBDataManager.h"
#include "game/AdManagerAdvertisingClient.h"
#include "game/DBDataWebServiceClient.h"
#include "game/GameManager.h"
#include "app/RaceLaunch.h"
#include "game/GameContext.h"
#include "app/Replay.h"
#include "race/RaceScene.h"
#include "race/RunFile.h"
#include "race/VehicleRunTestScene.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "screens/Gallery/GalleryScene.h"
#include "screens/WorldGallery/WorldGalleryScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

int main(int argc, char** argv) {
    bool help = false;
    const auto options = command_line::Parse(argc, argv, help);
    if (help && options && options->playScriptHelp) {
        std::printf("usage: deadshift [--headless [--fast]] [--scene NAME] [--save-dir DIR] --play-script FILE\n%s",
                    engine::PlayScript::StepHelp());
        return 0;
    }
    if (help) {
        std::printf("Deadshift %.*s\n", static_cast<int>(GetBuildConfig().versionText.size()),
                    GetBuildConfig().versionText.data());
        command_line::PrintUsage(stdout);
        return 0;
    }
    if (!options) {
        command_line::PrintUsage(stderr);
        return 2;
    }
    if (options->checkResources) {
        ResourceCheck check;
        check.RunAll();
        for (const std::string& problem : check.Errors()) std::fprintf(stderr, "%s\n", problem.c_str());
        std::printf("%s\n", check.Summary().c_str());
        return check.Passed() ? 0 : 1;
    }
    // A run file played through the race, on a save of its own; nothing else of the game starts.
    if (options->replay) return replay_command::Run(*options->replay, stdout, stderr);
    if (options->headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The save folder's file for the whole run (the player's default one without it).
    std::optional<EncryptedPrefs::StoreChoice> saveFile;
    if (options->saveDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options->saveDir, ec);
        if (ec) {
            engine::Log::Error("deadshift", "cannot use save folder " + options->saveDir->string() + ": " + ec.message());
            return 1;
        }
        saveFile.emplace(*options->saveDir / engine::PrefsStore::DefaultPath().filename());
    }

    if (options->notch) engine::Screen::SimulateCovers(options->notch->first, options->notch->second);
    engine::DisplaySettings settings;
    settings.headless = options->headless;
    std::string error;
    auto display = engine::Display::Open(settings, &error);
    if (!display) {
        engine::Log::Error("deadshift", error);
        return 1;
    }

    // A fast run starts its wall clock at a fixed local date-time and its chance from a fixed
    // seed, so the same script leaves the same save every time; a real-time headless run
    // starts the clock at the device's own time.
    engine::ManualClock manualClock;
    if (!options->fast) manualClock.SetLocalNow(engine::DateTime::Now());
    if (options->fast) engine::GameRandom::Seed(engine::GameRandom::FAST_RUN_SEED);
    engine::SystemClock systemClock;
    engine::TimeSource& timeSource = options->headless ? static_cast<engine::TimeSource&>(manualClock) : systemClock;
    engine::World world(timeSource);
    // The game's services for this world: the web client and where it goes, advertising, the
    // store's review flow; the boot below makes the records.
    GameContext& context = GameContext::Of(world);
    if (!options->webApi.empty() || !options->caFile.empty()) {
        context.UseWebAddress(DBDataManager::ServiceSettings::At(
            options->webApi.empty() ? DBDataManager::ServiceSettings::DefaultHost() : options->webApi, options->caFile));
    }
    engine::Application::SetIdentity(std::string(GetBuildConfig().versionText), GetBuildConfig().developmentBuild);
    RegisterAllComponents();
    RegisterTopScene(world.Scenes());
    RegisterGalleryScene(world.Scenes());
    RegisterWorldGalleryScene(world.Scenes());
    engine::Frontend frontend(display.get());
    // Nobody watches a fast run: frames are drawn only for the pictures it takes, so a whole
    // race runs in a fraction of a second.
    frontend.SetDrawEveryFrame(!options->fast);
    if (options->colorVision) {
        const color_vision::Deficiency deficiency = *options->colorVision;
        frontend.SetScreenshotFilter([deficiency](engine::PixelBuffer& frame) { color_vision::Simulate(frame, deficiency); });
    }
    RegisterGameRaceScene(context, frontend, options->driver);
    // Development scene for tuning cars, on the game's own records; no menu leads there.
    RegisterVehicleRunTestScene(world.Scenes(), [&context] { return GameRaceRecords(context); });

    std::string scene = options->race ? std::string(CO::RACE_SCENE_NAME) : options->scene;
    if (scene.empty()) scene = world.Scenes().Contains(CO::TOP_SCENE_NAME) ? CO::TOP_SCENE_NAME : GALLERY_SCENE_NAME;
    if (!world.Scenes().Contains(scene)) {
        engine::Log::Error("deadshift", "no scene named \"" + scene + "\"");
        return 2;
    }
    world.SetFramePhases(&frontend);

    // The script is read whole before the first frame; a bad line fails the run after that
    // frame, so its picture shows where the game stood.
    std::optional<engine::PlayScriptRunner> runner;
    std::string scriptError;
    if (options->playScript) {
        std::error_code ignored;
        std::filesystem::remove(engine::PlayScript::FailureFramePath(*options->playScript), ignored);
        engine::Result<engine::PlayScript> script = engine::PlayScript::Load(*options->playScript);
        if (script) {
            runner.emplace(std::move(script).Value(), world, frontend, display.get());
            runner->sceneChangeRunning = [&world] {
                const FadeManager* fader = world.FindObjectOfType<FadeManager>();
                return fader && fader->isFading;
            };
        } else {
            scriptError = script.Error();
        }
    }
    // The boot: the persistent managers, the catalogues, the configuration and the language,
    // before any scene code reads them.
    // The root reaches the web service through the game's own web client.
    context.UseWebService(std::make_shared<DBDataWebServiceClient>(world));
    context.Boot();
    // The desktop's advertising network serves the game's own house advertisements; a fast
    // run fills its loads from a fixed seed so the same script sees the same advertisements,
    // and counts their load time on the game's clock, as it is no outside answer.
    const bool fastRun = options->headless && options->fast;
    auto adNetwork = std::make_shared<ads_sdk::DesktopAdNetwork>(
        world.PostTarget(), options->ads, options->fast ? 1u : std::random_device()(),
        fastRun ? ads_sdk::DesktopAdNetwork::Timing::GameClock : ads_sdk::DesktopAdNetwork::Timing::RealTime);
    // An adaptive banner is sized from the screen's pixels; the menu turns them into canvas units.
    adNetwork->SetScreenWidth(static_cast<int>(engine::Screen::Size().x));
    adNetwork->SetFullScreenPresenter([&world](ads_sdk::AdFormat format, std::function<void(bool)> finished) {
        FullScreenAdOverlay::Show(world, format, std::move(finished));
    });
    adNetwork->SetBannerPresenter([&world](bool shown, float height) { BannerAdView::Present(world, shown, height); });
    world.AddFrameService(*adNetwork);
    world.CreateGameObject("AdManager").AddComponent<AdManager>(adNetwork);
    context.UseAdvertising(std::make_shared<AdManagerAdvertisingClient>(world));
    // The store review flow: the desktop's rating card, counted in the game's configuration.
    context.UseReview(
        std::make_shared<review_sdk::DesktopReviewProvider>(world, options->reviewFails, AppReviewManager::CardTexts));
    if (options->race) {
        RaceLaunch launch;
        std::string why;
        ParseRaceSelection(*options->race, launch, why);
        launch.vehicleID = options->vehicle;
        if (!SelectRace(context, launch, why)) {
            engine::Log::Error("deadshift", "--race: " + why);
            return 2;
        }
    }
    world.LoadSceneNow(scene);

    const double frameSeconds = 1.0 / engine::TARGET_FRAME_RATE;
    const bool paced = !(options->headless && options->fast);
    const long long frames = options->seconds ? static_cast<long long>(*options->seconds * engine::TARGET_FRAME_RATE + 0.5) : -1;
    auto next = std::chrono::steady_clock::now();
    // Frames last between a race run's bounds (1/240 to 1/15 s): a hitch counts as 1/15 s on
    // the game's clocks, and a frame after one waits out the shortest step.
    world.SetMaxFrameSeconds(runfile::MAX_STEP_SEC);
    // The device clock's frames jitter; on a fine grid a race's run keeps them in a few
    // kilobytes. A headless run's frames are whole sixtieths already.
    if (!options->headless) world.SetFrameGrid(runfile::STEP_TICKS_PER_SEC);
    const auto MIN_FRAME = std::chrono::microseconds(static_cast<long long>(runfile::MIN_STEP_SEC * 1e6) + 1);
    auto lastFrameEnd = next;
    for (long long frame = 0; frames < 0 || frame < std::max(frames, 1LL); ++frame) {
        if (options->screenshot && frame == std::max(frames, 1LL) - 1 - engine::Frontend::SETTLE_FRAMES)
            frontend.DrawNextFrames(engine::Frontend::SETTLE_FRAMES);
        if (options->screenshot && frame == std::max(frames, 1LL) - 1) frontend.RequestScreenshot(*options->screenshot);
        if (options->headless) manualClock.Advance(frameSeconds);
        world.RunFrame();
        if (frontend.QuitRequested()) break;
        if (options->playScript && (runner || !scriptError.empty())) {
            const auto state = runner ? runner->AfterFrame() : engine::PlayScriptRunner::State::Failed;
            if (state == engine::PlayScriptRunner::State::Failed) {
                std::fprintf(stderr, "%s\n", runner ? runner->Failure().c_str() : scriptError.c_str());
                const std::string picture = engine::PlayScript::FailureFramePath(*options->playScript);
                std::string error;
                // The frame as it stands, not a later one; painted until the widgets' looks
                // settle, as in a watched run (a fast run paints only the frames it shows).
                for (int i = 0; i <= engine::Frontend::SETTLE_FRAMES; ++i) frontend.DrawFrame(world, display->GetRenderer());
                if (!display->SaveScreenshot(picture, &error))
                    engine::Log::Error("deadshift", "the failure's picture " + picture + " was not written: " + error);
                return 3;
            }
            if (state == engine::PlayScriptRunner::State::Quit) break;
            if (state == engine::PlayScriptRunner::State::Finished) {
                if (options->headless) break;
                runner.reset();  // a window stays open for the tester to carry on by hand
            }
        }
        // A fast run waits in real time only while the game waits on the outside world (a web
        // answer), so that answer arrives after as many frames as in a watched run.
        if (paced || world.WaitsOnOutside()) {
            next += std::chrono::microseconds(static_cast<long long>(frameSeconds * 1e6));
            // A frame that catches up after a slow one still lasts as long as a race's run
            // lets a frame be, so the race goes on being written down.
            std::this_thread::sleep_until(std::max(next, lastFrameEnd + MIN_FRAME));
            lastFrameEnd = std::chrono::steady_clock::now();
            if (std::chrono::steady_clock::now() > next + std::chrono::milliseconds(100)) {
                next = std::chrono::steady_clock::now();  // after a hitch, do not race to catch up
            }
        }
    }
    if (options->screenshot) {
        if (!frontend.ScreenshotWritten()) {
            engine::Log::Error("deadshift", "screenshot " + options->screenshot->string() + " was not written: " +
                                                (frontend.LastScreenshotError().empty() ? "the run ended early"
                                                                                        : frontend.LastScreenshotError()));
            return 1;
        }
        std::printf("wrote %s\n", options->screenshot->c_str());
    }
    return 0;
}
