/*
 * Remembers a car's start pose for AdjustVehiclePosition to restore, so Record must run before the
 * first Keep.
 */
#include "race/LaneKeeper.h"

#include "engine/scene/Transform.h"
#include "race/CommonVehicleProcess.h"

void LaneKeeper::Record(const engine::Transform& car) {
    initialPosition = car.Position();
    initialRotation = car.Rotation();
}

void LaneKeeper::Keep(engine::Transform& car) const {
    CommonVehicleProcess::AdjustVehiclePosition(car, initialPosition, initialRotation);
}
