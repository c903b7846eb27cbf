// The player's garage in the save store: the keys it writes and what a restart reads back.

#include <gtest/gtest.h>

#include "support/ScopedSaveStore.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

std::string Row(const std::string& id, int gears, bool forSale) {
    std::string line = id + "\tEn,Ja,Kr,Kan,Han,Pt,Ru\tMIDDLE\t" + (forSale ? "True" : "False") +
                       "\t1000\t500\t6500\tTrue\t1.2\t0.8\t" + std::to_string(gears) + "\t3.9";
    // All eight gear cells are written whatever the count, so the columns after them keep their
    // place. With gears = 4, cells 1 to 4 hold "3,2" and cells 5 to 8 are empty.
    for (int g = 1; g <= 8; ++g) line += g <= gears ? "\t3,2" : "\t";
    return line + "\t100,190\t1.5,2.4\t10,100\t4000,4500\tBullet_Small";
}

// Row order matters, because the tests address cars by position: index 0 is what a fresh save
// selects, and index 2 is the four-gear Vehicle_Shop.
const std::string CATALOGUE = Row("Vehicle_FamilyCar", 5, true) + "\n" + Row("Vehicle_Gift", 4, false) + "\n" +
                              Row("Vehicle_Shop", 4, true);

TEST(VehicleSave, FreshSaveSelectsTheFirstCarAtLevelOne) {
    testing_support::ScopedSaveStore store;
    VehicleInfoListManager list("vehicle_p", CATALOGUE);
    // This ID matches no row, so the check below passes only if loading replaces it.
    list.LastUseVehicleID = "junk";
    list.LoadVehicleInfo();
    EXPECT_EQ(list.LastUseVehicleID, "Vehicle_FamilyCar");
    EXPECT_EQ(list.VehicleInfoList[2].ParameterGearRaito[3].Level, 1);
    EXPECT_FALSE(list.VehicleInfoList[2].IsPurchased());
}

TEST(VehicleSave, GarageSurvivesARestartUnderItsKeys) {
    testing_support::ScopedSaveStore store;
    {
        VehicleInfoListManager list("vehicle_p", CATALOGUE);
        list.LoadVehicleInfo();
        VehicleInfo& shop = list.VehicleInfoList[2];
        shop.PurchaseVehicle();
        // The loop takes references, since copies would leave the list unchanged. Levels 3 and 7
        // differ from each other and from the starting 1, so a mixed-up key shows.
        for (VehicleParameter& gear : shop.ParameterGearRaito) gear.Level = 3;
        shop.ParameterAttackSpeed.Level = 7;
        list.SelectLastUseVehicle(2);  // saves the whole list
    }
    // The first manager is already destroyed here, so its memory cannot supply the values read
    // below.
    store.Reopen();
    EXPECT_EQ(EncryptedPrefs::LoadString("PREFS_KEY_LAST_USE_VEHICLE_ID", ""), "Vehicle_Shop");
    EXPECT_TRUE(EncryptedPrefs::LoadBool("PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_Shop", false));
    EXPECT_TRUE(EncryptedPrefs::LoadBool("PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_Gift", false))
        << "ownership is written as derived, so a car not for sale is stored as owned";
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Shop_TRANSMISSION_3", 0), 3);
    // Gear keys count from 0, so four gears end at suffix 3. Counting from 1 would put a 3 here
    // instead of the default 0.
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Shop_TRANSMISSION_4", 0), 0);
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Shop_ATTACK_SPEED", 0), 7);

    VehicleInfoListManager reloaded("vehicle_p", CATALOGUE);
    reloaded.LoadVehicleInfo();
    EXPECT_EQ(reloaded.GetLastUseVehicleIndex(), 2);
    EXPECT_TRUE(reloaded.VehicleInfoList[2].IsPurchased());
    EXPECT_EQ(reloaded.VehicleInfoList[2].ParameterGearRaito[0].Level, 3);
    EXPECT_EQ(reloaded.VehicleInfoList[2].ParameterAttackSpeed.Level, 7);
    // The engine level was never raised, so it must not pick up a neighbour's 3 or 7.
    EXPECT_EQ(reloaded.VehicleInfoList[2].ParameterEngine.Level, 1);
}

}  // namespace
