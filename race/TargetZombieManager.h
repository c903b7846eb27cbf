#pragma once
// TargetZombieManager: the zombies one vehicle's gun may aim at, on that vehicle's side of
// the road (x below the centre line 17.4 for the player, above it for the opponent), in
// order along the track. Built once when a vehicle's controller starts, from the zombies
// that exist then (the whole layout); zombies that die drop out on their own, zombies made
// later are never targets. Owned by the vehicle's controller.

#include "engine/scene/Handle.h"

#include <vector>

class ZombieController;

namespace engine {
class World;
}

class TargetZombieManager {
public:
    // Every zombie of the world's current scene on that side, sorted by z. Throws
    // std::logic_error("Invalid zombie position") when a zombie stands exactly on the centre
    // line: the layout is broken.
    TargetZombieManager(engine::World& world, bool isPlayerTarget);

    // The first zombie along the track that is still alive and at least 10 m down the track
    // (z >= 10), or nullptr. Only the zombie's own z counts: vehiclePosZ takes no part.
    ZombieController* GetTarget(float vehiclePosZ) const;

    bool IsPlayerTarget() const { return isPlayerTarget; }
    const std::vector<engine::Handle<ZombieController>>& TargetZombieList() const { return targetZombieList; }

private:
    bool isPlayerTarget;
    std::vector<engine::Handle<ZombieController>> targetZombieList;
};
