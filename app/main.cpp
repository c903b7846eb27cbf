// Deadshift: the game binary's entry point and its command line.
//   deadshift [--scene NAME] [--headless [--fast]] [--seconds S] [--screenshot FILE.png]
//             [--play-script FILE] [--save-dir DIR] [--check-resources] [--help]
//             [--race STAGE:DIFFICULTY [--vehicle ID]] [--driver SKILL]   (development builds)
//             [--ads fill=F,latency=S] [--notch TOP,BOTTOM]   (development builds)
// Headless runs use the dummy video and audio drivers and a clock that advances exactly one
// frame (1/60 s) per frame, so a run of S seconds is S × 60 frames; they are paced to real
// time like the window unless --fast runs the frames back to back. That one clock is every
// clock the game reads (frame time, real time, the wall clock: engine::WallClock), so a fast
// run plays exactly like a real-time one, only sooner. A fast run draws only the frames it
// takes pictures of, and keeps real time only while a web answer or an
// advertisement's load is awaited.
#include "ads/AdManager.h"
#include "ads/AppReviewManager.h"
#include "sdk/review/DesktopReviewProvider.h"
#include "ads/BannerAdView.h"
#include "ads/FullScreenAdOverlay.h"
#include "app/AllComponents.h"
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
#include "game/GameRoot.h"
#include "race/RaceScene.h"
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

namespace {

struct Options {
    std::string scene;
    bool headless = false;
    bool fast = false;
    bool checkResources = false;
    bool playScriptHelp = false;
    std::optional<std::string> playScript;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::string> race;    // development builds: "S_003:HARD"
    std::string vehicle;                // development builds: the car for --race
    std::optional<RaceDriver::Skill> driver;  // development builds: the built-in driver
    std::string webApi;                 // development builds: scheme://host[:port] of another web service
    std::filesystem::path caFile;       // development builds: one more certificate authority to trust
    bool reviewFails = false;                 // development builds: the store review request fails
    ads_sdk::DesktopAdNetwork::Settings ads;  // development builds: fill rate and latency of the ads
    std::optional<std::pair<float, float>> notch;  // development builds: covers at the top and bottom, pixels
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: deadshift [options]\n"
                 "  --scene NAME        start in the scene NAME (default: TopScene when present, else Gallery)\n"
                 "  --headless          run without a window (dummy video and audio drivers), in real time\n"
                 "  --fast              with --headless: run the frames back to back, each one 1/60 s on\n"
                 "                      every clock the game reads (same result as real time, sooner)\n"
                 "  --play-script FILE  perform the steps in FILE as a player would (--play-script --help\n"
                 "                      lists them); a failed step exits with 3\n"
                 "  --seconds S         run S seconds of frames, then exit\n"
                 "  --screenshot FILE   write the last frame as PNG before exiting (needs --seconds)\n"
                 "  --save-dir DIR      keep the save store in DIR\n"
                 "  --check-resources   load every language file, catalogue, template and scene without a\n"
                 "                      window, list every problem and exit (non-zero when there are any)\n"
                 "  --race STAGE:DIFF   (development builds) select the stage and difficulty (S_003:HARD) in the\n"
                 "                      save, as the menus would, and start the race\n"
                 "  --vehicle ID        (development builds) with --race: the player's car (Vehicle_Supercar)\n"
                 "  --driver SKILL      (development builds) a built-in driver shifts up at the middle of the\n"
                 "                      perfect, good, early or late zone and fires whenever it can, in every\n"
                 "                      race but the tutorial, which waits for the player's taps\n"
                 "  --web-api URL       (development builds) talk to the web service at URL (scheme://host[:port])\n"
                 "  --ca-file FILE.pem  (development builds) trust this certificate authority besides the system's\n"
                 "  --review-fails      (development builds) the store review request fails, as without a store\n"
                 "  --ads fill=F,latency=S  (development builds) the advertisements' fill rate (0 to 1, default\n"
                 "                      1) and load time in seconds (default 0.5)\n"
                 "  --notch TOP,BOTTOM  (development builds) pretend a phone's notch and home indicator cover\n"
                 "                      that many pixels at the top and bottom of the screen (88,68)\n"
                 "  --help              show this list\n");
}

// Parses the arguments; nothing (after a message) when they are wrong.
std::optional<Options> Parse(int argc, char** argv, bool& help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "deadshift: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        // Options that tune or fake parts of the game exist only in development builds.
        auto developmentOnly = [&]() {
            if (GetBuildConfig().developmentBuild) return true;
            std::fprintf(stderr, "deadshift: %s is only for development builds\n", arg.c_str());
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--check-resources") {
            o.checkResources = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--play-script") {
            if (i + 1 < argc && (std::string(argv[i + 1]) == "--help" || std::string(argv[i + 1]) == "-h")) {
                o.playScriptHelp = true;
                help = true;
                ++i;
                continue;
            }
            const char* v = value("a play script file");
            if (!v) return std::nullopt;
            o.playScript = v;
        } else if (arg == "--scene") {
            const char* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (arg == "--seconds") {
            const char* v = value("a number of seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v, &end);
            if (end == v || *end != '\0' || !(s >= 0.0) || s > 86400.0) {
                std::fprintf(stderr, "deadshift: --seconds wants a number from 0 to 86400, not \"%s\"\n", v);
                return std::nullopt;
            }
            o.seconds = s;
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--save-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.saveDir = v;
        } else if (arg == "--race" || arg == "--vehicle" || arg == "--driver") {
            const char* v = value(arg == "--race" ? "STAGE:DIFFICULTY" : arg == "--vehicle" ? "a vehicle ID" : "a skill");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            if (arg == "--race") {
                RaceLaunch check;
                std::string why;
                if (!ParseRaceSelection(v, check, why)) {
                    std::fprintf(stderr, "deadshift: %s\n", why.c_str());
                    return std::nullopt;
                }
                o.race = v;
            } else if (arg == "--vehicle") {
                o.vehicle = v;
            } else {
                o.driver = RaceDriver::SkillFromName(v);
                if (!o.driver) {
                    std::fprintf(stderr, "deadshift: --driver wants perfect, good, early or late, not \"%s\"\n", v);
                    return std::nullopt;
                }
            }
        } else if (arg == "--review-fails") {
            if (!developmentOnly()) return std::nullopt;
            o.reviewFails = true;
        } else if (arg == "--ads") {
            const char* v = value("fill=F,latency=S");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            std::string why;
            if (!ads_sdk::DesktopAdNetwork::ParseSettings(v, o.ads, why)) {
                std::fprintf(stderr, "deadshift: %s\n", why.c_str());
                return std::nullopt;
            }
        } else if (arg == "--notch") {
            const char* v = value("TOP,BOTTOM in pixels");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            float top = 0.0f, bottom = 0.0f;
            char extra = 0;
            if (std::sscanf(v, "%f,%f%c", &top, &bottom, &extra) != 2 || !(top >= 0.0f && top <= 300.0f) ||
                !(bottom >= 0.0f && bottom <= 300.0f)) {
                std::fprintf(stderr, "deadshift: --notch wants TOP,BOTTOM in pixels from 0 to 300, like 88,68, not \"%s\"\n", v);
                return std::nullopt;
            }
            o.notch = std::make_pair(top, bottom);
        } else if (arg == "--web-api" || arg == "--ca-file") {
            const char* v = value(arg == "--web-api" ? "an address like https://127.0.0.1:8443" : "a PEM file");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            if (arg == "--web-api") {
                const std::string url = v;
                const bool schemeOk = url.rfind("https://", 0) == 0 || url.rfind("http://127.0.0.1", 0) == 0;
                if (!schemeOk || url.find_first_of("/?#", url.find("//") + 2) != std::string::npos) {
                    std::fprintf(stderr, "deadshift: --web-api wants https://host[:port] (http only on 127.0.0.1), not \"%s\"\n", v);
                    return std::nullopt;
                }
                o.webApi = url;
            } else {
                o.caFile = v;
            }
        } else {
            std::fprintf(stderr, "deadshift: unknown option \"%s\"\n", arg.c_str());
            return std::nullopt;
        }
    }
    if (o.fast && !o.headless) {
        std::fprintf(stderr, "deadshift: --fast needs --headless (a window always runs in real time)\n");
        return std::nullopt;
    }
    if (o.playScript && (o.seconds || o.screenshot)) {
        std::fprintf(stderr, "deadshift: --play-script runs until its last step; take pictures with its screenshot "
                             "step instead of --seconds and --screenshot\n");
        return std::nullopt;
    }
    if (!o.vehicle.empty() && !o.race) {
        std::fprintf(stderr, "deadshift: --vehicle goes with --race\n");
        return std::nullopt;
    }
    if (o.race && !o.scene.empty()) {
        std::fprintf(stderr, "deadshift: --race starts the race scene; leave out --scene\n");
        return std::nullopt;
    }
    if (o.screenshot && !o.seconds) {
        std::fprintf(stderr, "deadshift: --screenshot needs --seconds (the frame it writes is the last one)\n");
        return std::nullopt;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    const auto options = Parse(argc, argv, help);
    if (help && options && options->playScriptHelp) {
        std::printf("usage: deadshift [--headless [--fast]] [--scene NAME] [--save-dir DIR] --play-script FILE\n%s",
                    engine::PlayScript::StepHelp());
        return 0;
    }
    if (help) {
        std::printf("Deadshift %.*s\n", static_cast<int>(GetBuildConfig().versionText.size()),
                    GetBuildConfig().versionText.data());
        PrintUsage(stdout);
        return 0;
    }
    if (!options) {
        PrintUsage(stderr);
        return 2;
    }
    if (options->checkResources) {
        ResourceCheck check;
        check.RunAll();
        for (const std::string& problem : check.Errors()) std::fprintf(stderr, "%s\n", problem.c_str());
        std::printf("%s\n", check.Summary().c_str());
        return check.Passed() ? 0 : 1;
    }
    if (!options->webApi.empty() || !options->caFile.empty()) {
        DBDataManager::UseService(options->webApi.empty() ? std::string(GetBuildConfig().webApiHost) : options->webApi,
                                  options->caFile);
    }
    if (options->headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (options->saveDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options->saveDir, ec);
        if (ec) {
            engine::Log::Error("deadshift", "cannot use save folder " + options->saveDir->string() + ": " + ec.message());
            return 1;
        }
        EncryptedPrefs::UseStoreFile(*options->saveDir / engine::PrefsStore::DefaultPath().filename());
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
    engine::Application::SetIdentity(std::string(GetBuildConfig().versionText), GetBuildConfig().developmentBuild);
    RegisterAllComponents();
    RegisterTopScene(world.Scenes());
    RegisterGalleryScene(world.Scenes());
    RegisterWorldGalleryScene(world.Scenes());
    engine::Frontend frontend(display.get());
    // Nobody watches a fast run: frames are drawn only for the pictures it takes, so a whole
    // race runs in a fraction of a second.
    frontend.SetDrawEveryFrame(!options->fast);
    RegisterGameRaceScene(world, frontend, options->driver);
    // Development scene for tuning cars, on the game's own records; no menu leads there.
    RegisterVehicleRunTestScene(world.Scenes(), &GameRaceRecords);

    std::string scene = options->race ? std::string(RACE_SCENE_NAME) : options->scene;
    if (scene.empty()) scene = world.Scenes().Contains("TopScene") ? "TopScene" : GALLERY_SCENE_NAME;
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
    GameManager::UseWebService(std::make_shared<DBDataWebServiceClient>());
    CreateGameRoot(world);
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
    GameManager::UseAdvertising(std::make_shared<AdManagerAdvertisingClient>());
    // The store review flow: the desktop's rating card, counted in the game's configuration.
    AppReviewManager::UseProvider(
        std::make_shared<review_sdk::DesktopReviewProvider>(world, options->reviewFails, AppReviewManager::CardTexts));
    AppReviewManager::UseConfig([] {
        GameManager* game = GameManager::Instance();
        return game ? game->ConfigManager.get() : nullptr;
    });
    if (options->race) {
        RaceLaunch launch;
        std::string why;
        ParseRaceSelection(*options->race, launch, why);
        launch.vehicleID = options->vehicle;
        if (!SelectRace(launch, why)) {
            engine::Log::Error("deadshift", "--race: " + why);
            return 2;
        }
    }
    world.LoadSceneNow(scene);

    const double frameSeconds = 1.0 / engine::TARGET_FRAME_RATE;
    const bool paced = !(options->headless && options->fast);
    const long long frames = options->seconds ? static_cast<long long>(*options->seconds * engine::TARGET_FRAME_RATE + 0.5) : -1;
    auto next = std::chrono::steady_clock::now();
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
            std::this_thread::sleep_until(next);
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
