/*
 * Fires a car's roof gun, shows its reload on a slider and counts the zombies shot. Bind looks up
 * the gun's parts and the targets, and Fire returns false until it has found them. Update measures
 * the reload from lastFireWallSec, which Reload sets and Fire hands to AttackProcess.
 */
#include "race/RoofGun.h"

#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "race/CommonVehicleProcess.h"
#include "race/SceneLookup.h"
#include "race/ZombieController.h"
#include "vehicles/VehicleInfo.h"

void RoofGun::Bind(engine::GameObject& car, const VehicleInfo& vehicle, engine::Handle<engine::Button> attackButton,
                   engine::Handle<engine::Slider> intervalSlider) {
    vehicleInfo = &vehicle;
    clock = &car.GetWorld().GetClock();
    button = attackButton;
    slider = intervalSlider;
    gunPoint = FindInTree(car.GetTransform(), "GunPoint");
    gunBody = FindInTree(car.GetTransform(), "GunBody");
    const float interval = vehicle.GetVehicleParameter(VehicleParameterType::ATTACK_SPEED).AttackIntervalSec();
    if (slider) {
        slider->minValue = 0.0f;
        slider->maxValue = interval;
        // A full slider sends Update to the branch that enables the button.
        slider->SetValueWithoutNotify(interval);
    }
    if (gunPoint && gunBody) CommonVehicleProcess::AdjustGunBodyPosY(gunPoint->GetTransform(), gunBody->GetTransform());
    bulletTemplate = engine::Template::Load(vehicle.GetPathBulletTemplate());
    targets.emplace(car.GetWorld(), true);
    // The list is filled here and later only shrinks, so a zombie that joins afterwards is not
    // counted.
    alive = targets->TargetZombieList();
    zombiesShot = 0;
}

void RoofGun::Reload() { lastFireWallSec = clock ? clock->RealTime() : 0.0; }

bool RoofGun::Fire(CommonVehicleProcess& common) {
    if (!vehicleInfo || !gunPoint || !gunBody || !targets) return false;
    const bool fired = common.AttackProcess(lastFireWallSec, *vehicleInfo, bulletTemplate, gunPoint->GetTransform(),
                                            gunBody->GetTransform(), *targets, false);
    // A refused shot leaves the slider and the button as they were.
    if (!fired) return false;
    if (slider) slider->SetValueWithoutNotify(0.0f);
    if (button) button->interactable = false;
    return true;
}

void RoofGun::Update() {
    // Counting comes before the slider check, so kills count even for a car without a slider.
    CountShotZombies();
    if (!slider) return;
    if (slider->Value() < slider->maxValue) {
        slider->SetValueWithoutNotify(static_cast<float>((clock ? clock->RealTime() : 0.0) - lastFireWallSec));
    } else if (button) {
        button->interactable = true;  // usable once enabled (the tutorial enables it late)
    }
}

bool RoofGun::IsReady() const { return button && button->IsActiveAndEnabled() && button->IsInteractable(); }

void RoofGun::CountShotZombies() {
    // A zombie leaves the scene at the end of the frame it dies in; until then it tells a
    // bullet from a car.
    std::erase_if(alive, [this](const engine::Handle<ZombieController>& handle) {
        const ZombieController* zombie = handle.Get();
        if (!zombie) return true;
        if (!zombie->IsDead()) return false;
        // Returning true next removes the handle, so a zombie that stays dead for several frames
        // is counted once.
        if (!zombie->WasRunOver()) ++zombiesShot;
        return true;
    });
}
