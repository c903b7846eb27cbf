#pragma once
// RaceDriver: a built-in driver for development builds, the balance tools and the tests.
// While the race is on it presses the race canvas's shift-up button when the engine
// reaches the middle of the chosen zone of the gear it shifts into, and the fire button
// whenever that button is ready, through the same input path a finger uses: pointer
// presses at the buttons' places on the canvas, handed to the event system by the
// injector it was given. Lives on its own object of the race scene.

#include "engine/platform/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}
class RaceSceneManager;

class RaceDriver : public engine::Component {
public:
    enum class Skill { PERFECT, GOOD, EARLY, LATE };
    using Injector = std::function<void(const engine::InputEvent&)>;

    // "perfect", "good", "early", "late"; nothing for any other word.
    static std::optional<Skill> SkillFromName(std::string_view name);

    void Configure(Skill skill_, Injector injector_) {
        skill = skill_;
        inject = std::move(injector_);
    }
    int ShiftPresses() const { return shiftPresses; }
    int FirePresses() const { return firePresses; }
    // The RPM at which it presses shift-up out of the gear (the middle of its zone in the
    // next gear, as the shift is judged).
    float TargetRPM(int fromGear) const;

    void Start() override;
    void Update() override;

private:
    void Tap(engine::GameObject& button);

    Skill skill = Skill::PERFECT;
    Injector inject;
    engine::Handle<RaceSceneManager> race;
    engine::Handle<engine::GameObject> shiftUp;
    engine::Handle<engine::GameObject> attack;
    engine::Handle<engine::GameObject> pendingRelease;  // pressed last frame, released this frame
    float lastRPM = 0.0f;
    int waitFrames = 0;
    int shiftPresses = 0;
    int firePresses = 0;
};
