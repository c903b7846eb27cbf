/*
 * Collects one side's zombies once, sorted along the track, so that GetTarget can return the first
 * one still fit to aim at.
 */
#include "race/TargetZombieManager.h"

#include "engine/scene/World.h"
#include "core/CO.h"
#include "race/ZombieController.h"

#include <algorithm>
#include <stdexcept>

TargetZombieManager::TargetZombieManager(engine::World& world, bool isPlayerTarget_) : isPlayerTarget(isPlayerTarget_) {
    for (engine::GameObject* object : world.FindGameObjectsWithTag(CO::TAG_ZOMBIE)) {
        const float x = object->GetTransform().Position().x;
        if (x == CO::CENTER_LINE_OF_ROAD_POS_X) throw std::logic_error("Invalid zombie position");
        // With the centre line at 17.4, a zombie at x = 14 gives true: the player's list keeps it
        // and the opponent's skips it.
        if ((x < CO::CENTER_LINE_OF_ROAD_POS_X) != isPlayerTarget) continue;
        if (auto* zombie = object->GetComponent<ZombieController>()) targetZombieList.emplace_back(zombie);
    }
    std::stable_sort(targetZombieList.begin(), targetZombieList.end(), [](const auto& a, const auto& b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
}

ZombieController* TargetZombieManager::GetTarget(float /*vehiclePosZ*/) const {
    for (const auto& handle : targetZombieList) {
        ZombieController* zombie = handle.Get();
        // The handle is checked first, because a zombie may have been destroyed since the list was
        // built.
        if (!zombie || zombie->IsDead() || zombie->GetGameObject().IsDestroyRequested()) continue;
        if (zombie->GetTransform().Position().z >= CO::ZOMBIE_TARGET_DISTANCE_MIN) return zombie;
    }
    return nullptr;
}
