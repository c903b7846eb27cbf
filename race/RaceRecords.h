#pragma once
// What the race scene reads and writes of the game's records: the player's and the
// opponents' vehicle catalogues, the stage catalogue with the selection and progress, the
// tutorial's state, and the way back to the top scene. The scene's set-up fills it from
// the game's root singleton; tests fill it with records of their own.

#include <functional>

class StageInfoListManager;
class TutorialManager;
class VehicleInfoListManager;

struct RaceRecords {
    VehicleInfoListManager* playerVehicles = nullptr;
    VehicleInfoListManager* enemyVehicles = nullptr;
    StageInfoListManager* stages = nullptr;
    TutorialManager* tutorial = nullptr;
    // Leaves the race for the top scene (with the one-second fades when isFade).
    std::function<void(bool isFade)> changeSceneToTop;

    bool Complete() const { return playerVehicles && enemyVehicles && stages && tutorial; }
};
