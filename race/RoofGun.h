#pragma once
// The player's roof gun: the attack button fires it when its interval has passed, at the
// first zombie down the player's side of the road (or straight ahead), and the interval
// slider under the button fills while it reloads; the button is usable again once it is
// full. The gun's muzzle ("GunPoint") and rear ("GunBody") are children of the car; the gun
// body's height is set once so that the firing line meets the road 100 m ahead. Owned by the
// player's controller, bound when the car starts in a race. It also counts the zombies on the
// player's side that die by gunfire (not under a car), for the race's time slip.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "race/TargetZombieManager.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Slider;
class Template;
class Clock;
}  // namespace engine
class CommonVehicleProcess;
class VehicleInfo;
class ZombieController;

class RoofGun {
public:
    void Bind(engine::GameObject& car, const VehicleInfo& vehicle, engine::Handle<engine::Button> attackButton,
              engine::Handle<engine::Slider> intervalSlider);
    // The interval starts now (the gun is loaded at the start line, as if just fired).
    void Reload();
    // Fires when the interval has strictly passed and the ray meets something; true when fired.
    bool Fire(CommonVehicleProcess& common);
    // A racing frame: the interval slider fills, and the button is usable once it is full.
    void Update();
    bool IsReady() const;
    // Zombies on the player's side shot dead since Bind (counted by Update, the frame they die).
    int ZombiesShot() const { return zombiesShot; }

private:
    void CountShotZombies();

    const VehicleInfo* vehicleInfo = nullptr;
    engine::Handle<engine::GameObject> gunPoint, gunBody;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Slider> slider;
    std::shared_ptr<const engine::Template> bulletTemplate;
    std::optional<TargetZombieManager> targets;  // the zombies on the player's side
    const engine::Clock* clock = nullptr;       // the race world's
    double lastFireWallSec = 0.0;                // s of real time, as the frame began
    std::vector<engine::Handle<ZombieController>> alive;  // the player's side, not yet seen dead
    int zombiesShot = 0;
};
