/*
 * Ties each race component class to the name under which scene and canvas data ask for it.
 */
#include "race/RaceComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "race/CommonVehicleProcess.h"
#include "race/EnemyVehicleController.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceControlButton.h"
#include "race/RaceFeel.h"
#include "race/RaceKeyBindings.h"
#include "race/ShiftZoneStyle.h"
#include "race/RaceDriver.h"
#include "race/RaceSceneManager.h"

// The strings are what the data stores, so renaming a class leaves them alone, while changing one
// here breaks the objects that still carry the old name. A new race component needs its own line
// before data can name it.
void RegisterRaceComponents() {
    engine::ComponentRegistry::Register<RaceSceneManager>("RaceSceneManager");
    engine::ComponentRegistry::Register<CommonVehicleProcess>("CommonVehicleProcess");
    engine::ComponentRegistry::Register<PlayerVehicleController>("PlayerVehicleController");
    engine::ComponentRegistry::Register<EnemyVehicleController>("EnemyVehicleController");
    engine::ComponentRegistry::Register<RaceControlButton>("RaceControlButton");
    engine::ComponentRegistry::Register<RaceKeyBindings>("RaceKeyBindings");
    engine::ComponentRegistry::Register<ShiftZoneStyle>("ShiftZoneStyle");
    engine::ComponentRegistry::Register<RaceFeel>("RaceFeel");
    engine::ComponentRegistry::Register<RaceDriver>("RaceDriver");
}
