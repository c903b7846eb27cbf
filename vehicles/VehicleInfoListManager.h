#pragma once
// A vehicle catalogue: the player's garage ("Texts/Vehicles/vehicle_p") with the last used
// vehicle, or the opponents ("Texts/Vehicles/vehicle_e"), in file order. GameManager owns one
// of each for the life of the game; only the player list is loaded from and saved to the
// save store. Copies are deep (Clone), which the cloud restore uses to roll back.

#include <string>
#include <string_view>
#include <vector>

#include "vehicles/VehicleInfo.h"

class VehicleInfoListManager {
public:
    // Parses decoded catalogue text; `resource` names it in error messages. Throws one
    // CatalogueError with every fault of every row.
    VehicleInfoListManager(const std::string& resource, std::string_view decodedText);
    // Loads and decodes the encrypted resource ("Texts/Vehicles/vehicle_p") and parses it.
    explicit VehicleInfoListManager(const std::string& resourcePath);

    std::vector<VehicleInfo> VehicleInfoList;
    std::string LastUseVehicleID;  // player list only

    // Index of the first row whose ID is LastUseVehicleID; 0 when none matches.
    int GetLastUseVehicleIndex() const;
    VehicleInfo& GetLastUseVehicleInfo();
    // Nothing when no row has that ID.
    VehicleInfo* GetVehicleInfo(std::string_view id);
    const VehicleInfo* GetVehicleInfo(std::string_view id) const;

    static constexpr std::string_view PREFS_KEY_LAST_USE_VEHICLE_ID = "PREFS_KEY_LAST_USE_VEHICLE_ID";
    // Player list only: the last used ID (default the first row's), then every vehicle.
    void LoadVehicleInfo();
    // The last used ID, then every vehicle, as one commit of the save store.
    bool SaveVehicleInfo();
    // Makes the row at index the last used vehicle and saves the whole list.
    void SelectLastUseVehicle(int index);

    // The last used ID, then every vehicle's entries followed by an empty field. Restore needs
    // the last used ID; each vehicle restores what it finds (a vehicle the backup does not
    // know keeps the device's state).
    void AppendBackupData(std::string& text) const;
    bool RestoreFromBackupData(const BackupTable& table);

    VehicleInfoListManager Clone() const { return *this; }
};
