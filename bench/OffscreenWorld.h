#pragma once
// The frame benchmarks' stage: a world drawn by the headless display at 1280×720, on a
// hand-driven clock stepped 1/60 s a frame. A benchmark that boots the game asks for a save
// of its own, in a temporary folder that goes with the stage, so the player's save is never
// touched. Create it first thing in the benchmark; Ready() is false when no display opens.

#include "core/EncryptedPrefs.h"
#include "engine/frontend/Frontend.h"
#include "engine/platform/Display.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include <optional>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

class OffscreenWorld {
public:
    static constexpr double FRAME = 1.0 / 60;  // s

    // saveName: empty for no save; otherwise the temporary folder's name starts with it.
    // paintEveryFrame false only lays frames out, as a headless fast run does.
    explicit OffscreenWorld(const std::string& saveName = {}, bool paintEveryFrame = true) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!saveName.empty()) {
            saveDir = std::filesystem::temp_directory_path() / (saveName + "-" + std::to_string(std::random_device{}()));
            saveFile.emplace(saveDir / "prefs.sqlite");
        }
        engine::DisplaySettings settings;
        settings.headless = true;
        display = engine::Display::Open(settings);
        if (!display) return;
        frontend = std::make_unique<engine::Frontend>(display.get());
        frontend->SetDrawEveryFrame(paintEveryFrame);
        world = std::make_unique<engine::World>(clock);
        world->SetFramePhases(frontend.get());
    }
    ~OffscreenWorld() {
        world.reset();
        frontend.reset();
        display.reset();
        if (saveDir.empty()) return;
        saveFile.reset();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    OffscreenWorld(const OffscreenWorld&) = delete;
    OffscreenWorld& operator=(const OffscreenWorld&) = delete;

    bool Ready() const { return world != nullptr; }
    engine::World& World() { return *world; }
    engine::Frontend& Frontend() { return *frontend; }
    engine::Display& Display() { return *display; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(FRAME);
            world->RunFrame();
        }
    }

private:
    std::filesystem::path saveDir;
    std::optional<EncryptedPrefs::StoreChoice> saveFile;  // the benchmark's own save while the stage lives
    std::unique_ptr<engine::Display> display;
    engine::ManualClock clock;
    std::unique_ptr<engine::Frontend> frontend;
    std::unique_ptr<engine::World> world;
};
