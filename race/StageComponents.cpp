/*
 * Ties the race's component classes to the names that templates and scene files use for them; a
 * string changed here must change in those files too, or the component is no longer found.
 */
#include "race/StageComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "race/BulletInfo.h"
#include "race/MarroProjectileScript.h"
#include "race/StageBuilder.h"
#include "race/VehicleRunTestManager.h"
#include "race/ZombieController.h"

void RegisterStageComponents() {
    engine::ComponentRegistry::Register<StageBuilder>("StageBuilder");
    engine::ComponentRegistry::Register<ZombieController>("ZombieController");
    engine::ComponentRegistry::Register<BulletInfo>("BulletInfo");
    engine::ComponentRegistry::Register<MarroProjectileScript>("MarroProjectileScript");
    engine::ComponentRegistry::Register<VehicleRunTestManager>("VehicleRunTestManager");
}
