/*
 * Holds the catalogue rows by value in file order and runs loading, saving and backup over the
 * whole list. The last used vehicle is kept as an ID rather than a position, and is looked up by a
 * linear scan each time it is asked for. An ID that matches no row therefore falls back to the
 * first row instead of failing.
 */
#include "vehicles/VehicleInfoListManager.h"

#include <stdexcept>

#include "core/BackupTable.h"
#include "core/EncryptedPrefs.h"

VehicleInfoListManager::VehicleInfoListManager(const std::string& resource, std::string_view decodedText) {
    const CatalogueTable table(resource, decodedText, VehicleInfo::ColumnNames());
    VehicleInfoList.reserve(table.Rows().size());
    table.ReadEveryRow([this](const CatalogueRow& row) { VehicleInfoList.emplace_back(row); });
}

VehicleInfoListManager::VehicleInfoListManager(const std::string& resourcePath)
    : VehicleInfoListManager(resourcePath, CatalogueTable::LoadDecoded(resourcePath)) {}

int VehicleInfoListManager::GetLastUseVehicleIndex() const {
    for (std::size_t i = 0; i < VehicleInfoList.size(); ++i) {
        if (VehicleInfoList[i].ID == LastUseVehicleID) return static_cast<int>(i);
    }
    return 0;
}

VehicleInfo& VehicleInfoListManager::GetLastUseVehicleInfo() {
    // The index is 0 for an empty list too, so it can't show that a row exists; operator[] would
    // then read past the end.
    if (VehicleInfoList.empty()) throw std::out_of_range("The vehicle catalogue is empty");
    return VehicleInfoList[static_cast<std::size_t>(GetLastUseVehicleIndex())];
}

// The pointer refers to an element of VehicleInfoList, so it dangles once the vector reallocates
// or is replaced.
VehicleInfo* VehicleInfoListManager::GetVehicleInfo(std::string_view id) {
    for (VehicleInfo& info : VehicleInfoList) {
        if (info.ID == id) return &info;
    }
    return nullptr;
}

const VehicleInfo* VehicleInfoListManager::GetVehicleInfo(std::string_view id) const {
    for (const VehicleInfo& info : VehicleInfoList) {
        if (info.ID == id) return &info;
    }
    return nullptr;
}

void VehicleInfoListManager::LoadVehicleInfo() {
    const std::string firstID = VehicleInfoList.empty() ? std::string() : VehicleInfoList.front().ID;
    LastUseVehicleID = EncryptedPrefs::LoadString(PREFS_KEY_LAST_USE_VEHICLE_ID, firstID);
    // No catalogue ID holds the backup's separators; a stored one that does would make every
    // backup unreadable, and is taken as never chosen.
    if (!backup_table::CanCarry(LastUseVehicleID)) LastUseVehicleID = firstID;
    for (VehicleInfo& info : VehicleInfoList) info.LoadVehicleInfo();
}

bool VehicleInfoListManager::SaveVehicleInfo() {
    // Opened before the first write, so the ID and the vehicles' entries go out together in the
    // commit below.
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    bool ok = EncryptedPrefs::SaveString(PREFS_KEY_LAST_USE_VEHICLE_ID, LastUseVehicleID);
    // The call stands left of && so that one failed vehicle doesn't keep the later ones from being
    // saved.
    for (VehicleInfo& info : VehicleInfoList) ok = info.SaveVehicleInfo() && ok;
    return batch.Commit().IsOk() && ok;
}

void VehicleInfoListManager::SelectLastUseVehicle(int index) {
    // A negative index becomes a huge unsigned number, so at() throws for it as for one past the
    // end, before the ID changes.
    LastUseVehicleID = VehicleInfoList.at(static_cast<std::size_t>(index)).ID;
    SaveVehicleInfo();
}

void VehicleInfoListManager::AppendBackupData(std::string& text) const {
    backup_table::Append(text, PREFS_KEY_LAST_USE_VEHICLE_ID, LastUseVehicleID);
    for (const VehicleInfo& info : VehicleInfoList) {
        info.AppendBackupData(text);
        text += '\t';
    }
}

bool VehicleInfoListManager::RestoreFromBackupData(const BackupTable& table) {
    // Without the ID the restore stops here, before any vehicle is touched.
    if (!backup_table::TakeString(table, std::string(PREFS_KEY_LAST_USE_VEHICLE_ID), LastUseVehicleID)) return false;
    for (VehicleInfo& info : VehicleInfoList) (void)info.RestoreFromBackupData(table);
    return true;
}
