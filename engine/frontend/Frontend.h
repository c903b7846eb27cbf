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

#include <algorithm>
#include <filesystem>
#include <functional>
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
    // Changes every picture written before it is saved (a development option shows the game
    // as a player with a colour-vision deficiency sees it); empty: pictures as drawn.
    void SetScreenshotFilter(std::function<void(PixelBuffer&)> filter) { screenshotFilter = std::move(filter); }
    // Off: frames are laid out but drawn only when asked for (a headless fast run, where
    // nobody watches and drawing would cost most of the time); drawing changes nothing in the
    // game, so the game runs the same either way. On by default.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame = draw; }
    bool DrawsEveryFrame() const { return drawEveryFrame; }
    // Draws the next frames even when frames are not drawn. Widgets remember what they
    // painted (a look held still for two painted frames is painted once into a copy and
    // copied from then on), so a picture matches what a watched run shows only when the
    // SETTLE_FRAMES frames before it were painted too: ask for those, then the picture.
    static constexpr int SETTLE_FRAMES = 2;
    void DrawNextFrames(int frames) { drawFrames = std::max(drawFrames, frames); }
    bool ScreenshotWritten() const { return screenshotWritten; }
    const std::string& LastScreenshotError() const { return screenshotError; }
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
    int drawFrames = 0;  // frames still to draw when frames are not drawn
    std::optional<std::filesystem::path> screenshot;
    std::function<void(PixelBuffer&)> screenshotFilter;
    bool screenshotWritten = false;
    std::string screenshotError;
};

}  // namespace engine
