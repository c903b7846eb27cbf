#pragma once
// The gallery's clock line: the device's local time as the game reads it (engine::WallClock),
// and a wait of REAL_TIME_WAIT_SEC real seconds that says when it is over. In a headless
// --fast run both follow the frames, which is how a play script sees that the game's wall
// clock and its real-time waits run with them. Added to the gallery's clock text by the
// gallery's wiring; lives as long as the scene.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

class GalleryClock : public engine::Component {
public:
    static constexpr float REAL_TIME_WAIT_SEC = 3.0f;  // s of real (unscaled) time

    engine::Handle<engine::Text> clockText;     // "Device clock 2024-01-01 12:00:05"
    engine::Handle<engine::Text> realWaitText;  // "Real-time wait (3 s): waiting" until done

    void Start() override;
    void Update() override;

private:
    engine::Task WaitInRealTime();
};
