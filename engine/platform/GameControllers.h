#pragma once
// The game controllers plugged into the device, through SDL's game-controller layer: opened
// when they come (also those found at start) and closed when they go, so a controller can be
// plugged in or pulled out at any moment. The display starts the layer with itself and hands
// the controllers' events on as our own InputEvents (PadButtonDown, PadAxisMoved, …); no
// SDL type is seen outside the platform files. Process-wide, like the display; game thread only.

namespace engine {

class GameControllers {
public:
    GameControllers() = delete;

    // Starts the controller layer; false (and a warning in the log) when the platform has
    // none, and the game plays on without controllers.
    static bool Start();
    static void Stop();
    static bool IsStarted();
    // Controllers open now.
    static int Count();
    // Shakes every open controller: strength [0, 1] for this long (s). Returns how many took it.
    static int Rumble(float strength, float seconds);
};

}  // namespace engine
