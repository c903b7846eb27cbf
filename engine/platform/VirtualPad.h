#pragma once
// A game controller that is not there: SDL attaches a virtual one, which the game finds as if
// it had been plugged in (the same hot-plug, the same events through the display), and which
// counts the rumbles it is asked for. Play scripts and tests press its buttons and move its
// axes; detached when destroyed (the game sees it pulled out). Needs GameControllers started.

#include "engine/platform/PadInput.h"

#include <memory>
#include <string>

namespace engine {

class VirtualPad {
public:
    // Attaches one; null and the reason in *error when the platform cannot.
    static std::unique_ptr<VirtualPad> Attach(std::string* error = nullptr);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Takes effect at the next event pump, as a real controller's would.
    void SetButton(PadButton button, bool down);
    // Sticks [-1, 1], triggers [0, 1].
    void SetAxis(PadAxis axis, float value);
    // Rumbles the game asked this controller for.
    int RumbleCount() const { return *rumbles; }

private:
    struct Native;
    explicit VirtualPad(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native;
    std::shared_ptr<int> rumbles;
};

}  // namespace engine
