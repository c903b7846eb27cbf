#pragma once
// A system a world runs beside its components: the physics, the tweens, whatever comes next.
// The world does not know the kinds; it makes a system the first time something asks for it
// (World::System<T>()) and from then on calls its hooks every frame, systems in the order
// they were first reached. A system lives as long as its world.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After each fixed step's FixedUpdate calls (physics moves bodies, raises trigger contacts).
    virtual void FixedStep(World& /*world*/, float /*stepSeconds*/) {}
    // After Update and the waiting tasks, before LateUpdate (tweens move their targets).
    virtual void AfterUpdate(World& /*world*/) {}
};

}  // namespace engine
