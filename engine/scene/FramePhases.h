#pragma once
// Hooks a platform layer hangs around the world's frame: Input runs first in every frame
// (pump events, update pointer state), Draw runs last, after the frame's safe point, so it
// sees the frame's final state. The window layer implements it; headless runs need none.

namespace engine {

class World;

class FramePhases {
public:
    virtual ~FramePhases() = default;
    virtual void Input(World& /*world*/) {}
    virtual void Draw(World& /*world*/) {}
};

}  // namespace engine
