#pragma once
// ResourceCaches: the process-wide caches of loaded resources (pictures, sounds) let go of
// what nothing holds any more. Each cache registers one function that drops its unused
// entries; the world calls ReleaseUnused() once a scene change has built the new scene, so
// what only the old scene used is freed and what both use stays loaded.

namespace engine {

class ResourceCaches {
public:
    // Registers a cache's release function for the rest of the process (each once).
    static void Register(void (*releaseUnused)());
    // Runs every registered release function, in the order registered.
    static void ReleaseUnused();
};

}  // namespace engine
