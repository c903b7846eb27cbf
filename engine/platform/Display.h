#pragma once
// The game's window and its drawing surface. The UI is laid out on one logical canvas of a
// fixed size (landscape 1280 × 720 canvas units: a drag race runs left to right across the
// phone held sideways, and the two lanes, the meter and the shift button all fit at once);
// the platform scales it to whatever size the window has, letterboxing the rest.
//
// Headless, it opens no window: SDL runs on its dummy video driver and the renderer draws in
// software into an offscreen picture of canvas size, which SaveScreenshot writes as PNG.
// The Display owns SDL's video subsystem, the window, the renderer, the event pump's
// text-input state and the game controllers' layer (GameControllers, hot-plugged); it lives as long as the game binary (or a test) draws.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/RectF.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr int CANVAS_WIDTH = 1280;   // canvas units
inline constexpr int CANVAS_HEIGHT = 720;   // canvas units

struct DisplaySettings {
    std::string title = "Deadshift";
    int canvasWidth = CANVAS_WIDTH;
    int canvasHeight = CANVAS_HEIGHT;
    bool headless = false;
    int windowWidth = 0;   // pixels; 0 means the canvas width
    int windowHeight = 0;  // pixels; 0 means the canvas height
    bool vsync = true;
    // Headless, rectangles and whole-pixel copies are blended by the engine's own CPU code
    // (see PixelTarget), much faster than the platform's; false leaves all drawing to the
    // platform, to compare the two.
    bool cpuBlending = true;
};

class Display {
public:
    // Opens the window (or the offscreen surface); nothing and a reason in *error on failure.
    static std::unique_ptr<Display> Open(const DisplaySettings& settings, std::string* error = nullptr);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& GetRenderer() { return *renderer; }
    bool IsHeadless() const { return settings.headless; }
    Vector2 CanvasSize() const { return renderer->CanvasSize(); }
    // The window's size in pixels (the canvas size headless). Game code asks engine::Screen,
    // which this display stands behind while it is open (with the safe area).
    Vector2 ScreenSize() const;

    // Shows the frame drawn since the last Present.
    void Present();
    // Writes the frame being drawn as PNG; call it after drawing and before Present (a
    // window's back buffer is undefined after it; headless the picture stays). False and a
    // reason on failure.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

    // Takes every platform event since the last call and appends ours to out. Mouse and
    // touch arrive as the one pointer, mapped to canvas units.
    void PollEvents(std::vector<InputEvent>& out);
    // The on-screen keyboard and IME for input fields.
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const { return textInputActive; }

private:
    struct Native;
    Display(const DisplaySettings& settings, std::unique_ptr<Native> native);
    // The offscreen surface as memory the renderer may draw into itself, when it may.
    std::optional<PixelTarget> CpuTarget() const;

    DisplaySettings settings;
    std::unique_ptr<Native> native;
    std::unique_ptr<Renderer> renderer;
    bool textInputActive = false;
};

}  // namespace engine
