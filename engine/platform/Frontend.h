#pragma once
// The window side of the frame loop: in the input phase it pumps the display's events into
// the UI's event system (and notes a request to quit); in the draw phase it clears the
// canvas, lets the World-layer painters draw (the chase view), draws every canvas, then the
// Overlay painters (the scene fader), writes a requested screenshot and presents.
// Without a display (tests) it still routes injected events and runs the UI pass logic.
// Owned by the game binary or a test, beside the World it is hung on.

#include "engine/platform/Display.h"
#include "engine/scene/FramePhases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

inline constexpr int TARGET_FRAME_RATE = 60;  // frames per second

class Frontend : public FramePhases {
public:
    explicit Frontend(Display* display);

    void Input(World& world) override;
    void Draw(World& world) override;

    // Events handled in the next input phase, after the platform's own (tests, demos).
    void Inject(InputEvent event) { injected.push_back(std::move(event)); }
    EventSystem& Events() { return events; }
    UiSystem& Ui() { return ui; }
    bool QuitRequested() const { return quit; }
    // The next drawn frame is also written to this file; the outcome is in LastScreenshotError.
    void RequestScreenshot(std::filesystem::path file) { screenshot = std::move(file); }
    bool ScreenshotWritten() const { return screenshotWritten; }
    const std::string& LastScreenshotError() const { return screenshotError; }
    // Off: frames are drawn only when a screenshot asks for one (a headless fast run, where
    // nobody looks at the frames in between and drawing would cost most of the time).
    void SetDrawEveryFrame(bool value) { drawEveryFrame = value; }
    bool DrawsEveryFrame() const { return drawEveryFrame; }
    // Draws the world's frame without presenting it (benchmarks, screenshots from tests).
    void DrawFrame(World& world, Renderer& renderer);

private:
    Display* display;
    EventSystem events;
    UiSystem ui;
    std::vector<InputEvent> pending;
    std::vector<InputEvent> injected;
    bool quit = false;
    bool drawEveryFrame = true;
    std::optional<std::filesystem::path> screenshot;
    bool screenshotWritten = false;
    std::string screenshotError;
};

}  // namespace engine
