/*
 * Binds the component classes of the world view to the strings that data files name them by. A new
 * component needs its include and its own Register line here before this call can make it
 * available.
 */
#include "presentation/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/world/BulletLook.h"
#include "presentation/world/ChaseCamera.h"
#include "presentation/world/ChaseViewPainter.h"
#include "presentation/world/FieldScenery.h"
#include "presentation/world/ParticleAutoDestroy.h"
#include "presentation/world/ParticleEffect.h"
#include "presentation/world/VehicleModel.h"
#include "presentation/world/WorldSky.h"
#include "presentation/world/ZombieLook.h"

void RegisterWorldComponents() {
    engine::ComponentRegistry::Register<ChaseCamera>("ChaseCamera");
    engine::ComponentRegistry::Register<ChaseViewPainter>("ChaseViewPainter");
    // Vehicle templates use this same string as the block's "type", and VehicleLooks::FindBlock
    // searches for it, so the name has to change in all these places together.
    engine::ComponentRegistry::Register<VehicleModel>("VehicleModel");
    engine::ComponentRegistry::Register<ZombieLook>("ZombieLook");
    engine::ComponentRegistry::Register<BulletLook>("BulletLook");
    engine::ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    engine::ComponentRegistry::Register<ParticleAutoDestroy>("ParticleAutoDestroy");
    engine::ComponentRegistry::Register<FieldScenery>("FieldScenery");
    engine::ComponentRegistry::Register<WorldSky>("WorldSky");
}
