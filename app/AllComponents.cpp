/*
 * Runs the registration functions of the engine, the vehicle physics and the game's own areas in
 * turn, then registers AppReviewManager directly.
 */
#include "app/AllComponents.h"

#include "ads/AppReviewManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "core/CoreComponents.h"
#include "engine/registration/EngineComponents.h"
#include "game/GameComponents.h"
#include "presentation/world/WorldComponents.h"
#include "race/RaceComponents.h"
#include "race/StageComponents.h"
#include "screens/Registration/ScreenComponents.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterCoreComponents();
    RegisterWorldComponents();
    RegisterGameComponents();
    RegisterScreenComponents();
    RegisterStageComponents();
    RegisterRaceComponents();
    // Scene files and templates find the type by this string, so a changed name must be changed
    // there too.
    engine::ComponentRegistry::Register<AppReviewManager>("AppReviewManager");
}
