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
    // True while work of the outside world is in flight (a web request waiting for its
    // answer). Such work takes real time whatever the frames do, so a headless fast run paces
    // its frames in real time meanwhile: the answer then comes after as many frames as in a
    // watched run, and a script's waits and the game's timeouts keep their meaning.
    virtual bool WaitsOnOutside() const { return false; }
};

}  // namespace engine
