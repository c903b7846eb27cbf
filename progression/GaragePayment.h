#pragma once
// What the garage sells for gold — a car, or one level of a car's parameter — paid and
// handed over as one commit to the save store, so a game killed at any moment keeps either
// the gold or what it bought, never both and never neither. The garage dialog calls these
// after asking the player; they check the price again and change nothing when the wallet
// is short or the car is already owned. Stateless: the wallet and the car belong to the caller.

#include "vehicles/VehicleInfo.h"
#include "vehicles/VehicleParameterType.h"

class PlayerInfo;

class GaragePayment {
public:
    // Buys the car for its price; false (nothing changed) when it is owned or too dear.
    static bool BuyVehicle(VehicleInfo& vehicle, PlayerInfo& wallet);
    // Raises the parameter one level for its next level's cost (the transmission on every
    // gear for one payment); false (nothing changed) when the gold is short.
    static bool LevelUp(VehicleInfo& vehicle, VehicleParameterType type, PlayerInfo& wallet);
};
