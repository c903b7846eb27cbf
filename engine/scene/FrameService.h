#pragma once
// A service the world pumps once every frame, on the game thread, before Update: the web
// client hands finished requests to their callbacks there, an advertising SDK stand-in
// delivers its events, so what they start (a dialog, a scene change) is seen by that frame's
// Update like any other game code. Whoever owns the service adds it to the world and removes
// it before it dies (World::AddFrameService / RemoveFrameService); the world never owns one.

namespace engine {

class World;

class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void Pump(World& world) = 0;
};

}  // namespace engine
