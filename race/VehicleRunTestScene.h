#pragma once
// The vehicle run test scene ("VehicleRunTest"): the scene file "Scenes/VehicleRunTest" holds
// the camera, the sky, a test track (the highway's scenery with its finish line), the chase
// view, the shared vehicle behaviours, the VehicleRunTestManager, the race's own meter and
// driving buttons ("CanvasRace") and the tuning panel ("CanvasRunTest"). Once the file is
// built the scene gets its sound manager if none is kept yet and hands the manager the
// game's records. A development scene: no menu leads here.

#include "race/RaceRecords.h"

#include <functional>

namespace engine {
class SceneRegistry;
}

inline constexpr const char* VEHICLE_RUN_TEST_SCENE_NAME = "VehicleRunTest";
inline constexpr const char* VEHICLE_RUN_TEST_SCENE_FILE = "Scenes/VehicleRunTest";

void RegisterVehicleRunTestScene(engine::SceneRegistry& scenes, std::function<RaceRecords()> records);
