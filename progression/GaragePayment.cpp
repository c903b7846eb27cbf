/*
 * Trades wallet gold for a car or a parameter level. Both sales check the price first, then change
 * and save car and wallet inside one open batch, which the final commit closes.
 */
#include "progression/GaragePayment.h"

#include "core/EncryptedPrefs.h"
#include "progression/PlayerInfo.h"

bool GaragePayment::BuyVehicle(VehicleInfo& vehicle, PlayerInfo& wallet) {
    // Gold equal to the price is enough. UseGold stops at 0 instead of refusing, so without this
    // check a short wallet would still get the car.
    if (vehicle.IsPurchased() || wallet.Gold < vehicle.Price) return false;
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    vehicle.PurchaseVehicle();
    vehicle.SaveVehicleInfo();
    wallet.UseGold(vehicle.Price);
    (void)batch.Commit();  // each save above reports its own failure in the log
    return true;
}

bool GaragePayment::LevelUp(VehicleInfo& vehicle, VehicleParameterType type, PlayerInfo& wallet) {
    // Gear 0 speaks for all gears, since their transmission levels rise together. The cost is read
    // before LevelUP changes the level.
    const int cost = vehicle.GetVehicleParameter(type, 0).GetNextPowerUpCost(vehicle.BaseLevelUpPrice);
    if (wallet.Gold < cost) return false;
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    wallet.UseGold(cost);
    if (type == VehicleParameterType::TRANSMISSION) {
        // Every gear carries the transmission's level; one payment raises them all.
        for (int gear = 0; gear < vehicle.TotalGearCount; ++gear) vehicle.GetVehicleParameter(type, gear).LevelUP();
    } else {
        vehicle.GetVehicleParameter(type, 0).LevelUP();
    }
    vehicle.SaveVehicleInfo();
    (void)batch.Commit();
    return true;
}
