#pragma once
// A short shake the player feels: every game controller plugged in rumbles and, on a phone,
// the phone itself vibrates (Android through SDL's haptic device for its vibrator, iPhone
// through the system's vibrate sound). The game decides whether to call it (its vibration
// setting); this only carries it out. Game thread only.

namespace engine {

class Vibration {
public:
    Vibration() = delete;

    // strength [0, 1] (a phone's vibrator is on or off), seconds > 0.
    static void Rumble(float strength, float seconds);
    // Calls so far in this process (the debug log names each one too).
    static int Calls();
};

}  // namespace engine
