/*
 * Opens SDL's video, as a resizable window or as an offscreen surface drawn in software, and turns
 * SDL's event queue into the engine's InputEvents. Open collects the SDL handles in a Native,
 * which cleans up if a later step fails, and passes it to the constructor, which builds the
 * engine's Renderer on top. A frame then goes through PollEvents, drawing, an optional
 * SaveScreenshot and Present, in that order. Teardown runs the other way: the Renderer goes before
 * the SDL objects it draws with.
 */
#include "engine/platform/Display.h"

#include "engine/log/Log.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/GameControllersSdl.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlLog.h"
#include "engine/render/SdlRenderBackend.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

namespace engine {

struct Display::Native {
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless target
    SDL_Renderer* renderer = nullptr;

    // Runs for a display that opened and for an Open that gave up halfway, hence the null checks.
    // The renderer goes first because it draws into the surface or window. The last call pairs
    // with SDL_InitSubSystem in Open, so a Native may be made only after that succeeded;
    // GameControllers::Stop does nothing when Start was not reached.
    ~Native() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (offscreen) SDL_FreeSurface(offscreen);
        if (window) SDL_DestroyWindow(window);
        GameControllers::Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

namespace {

Key ToKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F1: return Key::F1;
    case SDLK_F12: return Key::F12;
    default: break;
    }
    // Letters are consecutive in SDL's codes and in Key, so the distance carries over: SDLK_c is 2
    // past SDLK_a and becomes Key::A + 2, which is Key::C. Keypad digits lie outside both ranges
    // and come out as Unknown.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    return Key::Unknown;
}

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplaySettings& settings, std::string* error) {
    // Copies SDL's error text before the caller's return destroys native, whose destructor makes
    // further SDL calls that could replace it.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Display> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (settings.canvasWidth <= 0 || settings.canvasHeight <= 0) {
        if (error) *error = "canvas size must be positive";
        return nullptr;
    }
    SdlLog::Route();
    if (settings.headless) {
        // SDL picks its video driver inside SDL_InitSubSystem, so the hint has to be set before
        // that call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    // One pointer: touches already reach us as mouse events; never turn mouse into touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail("video could not start");
    }
    // Without a display SDL quietly falls back to its invisible "offscreen" driver: a player
    // would see nothing while the game runs. Say so, unless someone chose a driver on purpose.
    if (!settings.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string_view name = driver != nullptr ? driver : "";
        if (name == "offscreen" || name == "dummy") {
            if (error) {
                *error = "no display to open a window on (the system offered only the invisible \"" +
                         std::string(name) + "\" video driver); start the game from a desktop session, or run it "
                         "with --headless";
            }
            // No Native exists yet to undo the SDL_InitSubSystem above, so this path does it by
            // hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    auto native = std::make_unique<Native>();
    if (settings.headless) {
        native->offscreen = SDL_CreateRGBSurfaceWithFormat(0, settings.canvasWidth, settings.canvasHeight, 32,
                                                           SDL_PIXELFORMAT_RGBA32);
        if (native->offscreen == nullptr) return fail("offscreen surface could not be made");
        native->renderer = SDL_CreateSoftwareRenderer(native->offscreen);
        if (native->renderer == nullptr) return fail("software renderer could not start");
    } else {
        // Width and height fall back separately: windowWidth 0 with a 1280 canvas opens 1280 wide,
        // whatever windowHeight says.
        const int w = settings.windowWidth > 0 ? settings.windowWidth : settings.canvasWidth;
        const int h = settings.windowHeight > 0 ? settings.windowHeight : settings.canvasHeight;
        native->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (native->window == nullptr) return fail("window could not open");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        native->renderer = SDL_CreateRenderer(native->window, -1, flags);
        if (native->renderer == nullptr) {
            // Logged before the second attempt, while SDL_GetError still holds the reason for the
            // first. The retry also drops the vsync flag.
            Log::Warning("display", std::string("accelerated renderer unavailable (") + SDL_GetError() +
                                        "); drawing in software");
            native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (native->renderer == nullptr) return fail("renderer could not start");
        // A 1920 × 1200 window shows a 1280 × 720 canvas at 1.5 times its size, 1920 × 1080, with
        // bars of 60 pixels above and below. The headless surface is already canvas size and needs
        // no mapping.
        SDL_RenderSetLogicalSize(native->renderer, settings.canvasWidth, settings.canvasHeight);
    }
    // SDL may switch text input on by itself when video starts; turning it off here makes SDL
    // agree with textInputActive, which begins false.
    SDL_StopTextInput();
    GameControllers::Start();  // without them the game plays on by touch and keys
    return std::unique_ptr<Display>(new Display(settings, std::move(native)));
}

// The renderer's arguments read the members settings and native, directly and through CpuTarget,
// so both must stay declared before renderer in the class. Attach comes last because a headless
// ScreenSize already needs the renderer.
Display::Display(const DisplaySettings& settings_, std::unique_ptr<Native> native_)
    : settings(settings_), native(std::move(native_)),
      renderer(std::make_unique<Renderer>(
          MakeSdlRenderBackend(native->renderer, native->offscreen ? native->offscreen->format->format : 0),
          settings_.canvasWidth, settings_.canvasHeight, settings_.headless, CpuTarget())) {
    Screen::Attach(this);
}

std::optional<PixelTarget> Display::CpuTarget() const {
    SDL_Surface* s = native->offscreen;
    // Our blending writes R, G, B, A words; the surface is made that way, and never needs locking.
    if (s == nullptr || !settings.cpuBlending || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s) ||
        s->pitch % 4 != 0)
        return std::nullopt;
    // SDL counts the pitch in bytes, PixelTarget in pixels: 5120 bytes a row are 1280 pixels. The
    // target borrows the surface's memory, so it must not outlive native.
    return PixelTarget(static_cast<Pixel*>(s->pixels), s->w, s->h, s->pitch / 4);
}

Display::~Display() {
    // Detached first, so that Screen no longer stands on this display while its parts go away.
    Screen::Detach(this);
    renderer.reset();
    native.reset();
}

Vector2 Display::ScreenSize() const {
    if (native->window == nullptr) {
        return CanvasSize();
    }
    int w = 0, h = 0;
    // Asks the renderer and not the window, because on a high-DPI screen the window's own units
    // are larger than pixels: 1280 units at double density are 2560 pixels.
    SDL_GetRendererOutputSize(native->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Display::Present() {
    renderer->Finish();
    SDL_RenderPresent(native->renderer);
}

bool Display::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    const PixelBuffer frame = renderer->ReadPixels();
    if (frame.Empty()) {
        if (error) *error = std::string("frame could not be read: ") + SDL_GetError();
        return false;
    }
    return frame.SavePng(file, error);
}

// Empties SDL's queue in arrival order and appends to out without clearing it.
void Display::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // True means the event was a controller's and is dealt with, even if it added nothing to
        // out.
        if (TranslateControllerEvent(e, out)) continue;
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(InputEvent::Of(InputEvent::Type::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent::Of(InputEvent::Type::FocusLost));
            break;
        // With a logical size set, SDL already reports mouse positions in canvas units; a
        // touch arrives here as the mouse too.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                out.push_back(InputEvent::Pointer(InputEvent::Type::PointerDown,
                                                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                out.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp,
                                                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            out.push_back(InputEvent::Pointer(InputEvent::Type::PointerMove,
                                              {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEWHEEL:
            // SDL counts a turn away from the user as positive, while our +y scrolls content down,
            // so the sign flips: one notch up, preciseY 1, gives -40.
            out.push_back(InputEvent::Pointer(InputEvent::Type::Wheel,
                                              {e.wheel.preciseX, -e.wheel.preciseY * 40.0f}));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent k;
            k.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            // A key without a match is still passed on, as Key::Unknown. A held key comes as more
            // KeyDown events with repeat set.
            k.key = ToKey(e.key.keysym.sym);
            k.repeat = e.key.repeat != 0;
            out.push_back(std::move(k));
            break;
        }
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::Text(e.text.text));
            break;
        case SDL_WINDOWEVENT:
            // Minimising a focused window can raise both events, so whoever handles FocusLost must
            // bear getting it twice.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.push_back(InputEvent::Of(InputEvent::Type::FocusLost));
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                InputEvent r;
                r.type = InputEvent::Type::Resized;
                r.position = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
                out.push_back(std::move(r));
            }
            break;
        default:
            break;
        }
    }
}

void Display::StartTextInput() {
    // The flag keeps repeated calls from reaching SDL, so a caller may ask again without checking
    // first.
    if (!textInputActive) {
        SDL_StartTextInput();
        textInputActive = true;
    }
}

void Display::StopTextInput() {
    if (textInputActive) {
        SDL_StopTextInput();
        textInputActive = false;
    }
}

}  // namespace engine
