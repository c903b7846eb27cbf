#pragma once
// Registers the race's component types by the names its scene file and the vehicle
// race canvas use: "RaceSceneManager", "CommonVehicleProcess", "PlayerVehicleController",
// "EnemyVehicleController", "RaceControlButton", "RaceDriver".

void RegisterRaceComponents();
