#pragma once
// EnemyVehicleController: the opponent's car; the race scene puts it on the car it builds
// from an opponent vehicle template, beside the physics vehicle. A plain automaton: on the brake until the race starts, then full
// throttle with the automatic gearbox the race scene set up, in its lane, firing at the
// zombies on its side of the road whenever its attack interval allows; past the finish line
// it coasts. It makes no shift judgements. The race scene creates it, hands it its
// catalogue row with the difficulty's levels (SetRace) and switches its running mode.
// Outside a race scene it stays passive.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "race/LaneKeeper.h"
#include "race/TargetZombieManager.h"
#include "race/VehicleRunningMode.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Collider;
class Template;
class Transform;
}  // namespace engine
namespace vp {
class VehicleController;
}
class CommonVehicleProcess;
class VehicleInfo;

class EnemyVehicleController : public engine::Component {
public:
    static constexpr float ENEMY_VEHICLE_DEFAULT_SOUND_VOLUME = 2.0f;
    static constexpr float ENEMY_VEHICLE_DEFAULT_ENGINE_VOLUME = 1.0f;

    void SetRace(VehicleInfo& vehicle) { vehicleInfo = &vehicle; }

    float RaceTimeSec = 0.0f;  // s, advanced by the race scene while DURING
    ::VehicleRunningMode VehicleRunningMode() const { return runningMode; }
    std::function<void()> enemyVehicleOverFinishLine;

    void ChangeVehicleRunningMode(::VehicleRunningMode mode);
    void SwitchHeadLight(bool on);
    int ShotsFired() const { return shots; }
    vp::VehicleController* Physics() const { return physics.Get(); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool InRace() const { return static_cast<bool>(common); }

    VehicleInfo* vehicleInfo = nullptr;  // the catalogue's row, owned by the game's records
    ::VehicleRunningMode runningMode = ::VehicleRunningMode::BEFORE;
    double lastFireProjectileWallSec = 0.0;  // s on the wall clock
    int shots = 0;
    LaneKeeper lane;
    std::shared_ptr<const engine::Template> bulletTemplate;
    engine::Handle<vp::VehicleController> physics;
    engine::Handle<CommonVehicleProcess> common;
    engine::Handle<engine::GameObject> gunPoint, gunBody;
    std::optional<TargetZombieManager> targetZombieManager;  // the zombies on its side
};
