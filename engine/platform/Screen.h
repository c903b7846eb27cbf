#pragma once
// What game code may ask about the device's screen: its size in pixels and its safe area, the
// part not covered by a notch, a camera cut-out or the home indicator. A desktop window has
// no such covers, so its safe area is the whole window; a development run may pretend covers
// at the top and bottom edges (SimulateCovers) to see the menu laid out as on a notched phone.
//
// Process-wide and main-thread only. The open Display makes itself the screen while it lives;
// without one (tests that draw nothing) the screen is the canvas.

#include "engine/math/Vector2.h"
#include "engine/render/RectF.h"

namespace engine {

class Display;

class Screen {
public:
    // The screen's drawing size in pixels.
    static Vector2 Size();
    // The safe area in pixels (+y down, origin at the top-left corner of the screen).
    static RectF SafeArea();

    // Pretends covers this many pixels deep along the top and bottom edges (0, 0 takes them
    // away). For development runs only; a shipped game shows the device's own.
    static void SimulateCovers(float topPixels, float bottomPixels);
    static bool HasSimulatedCovers();

    // The Display tells the screen that it opened and that it closes.
    static void Attach(const Display* display);
    static void Detach(const Display* display);
};

}  // namespace engine
