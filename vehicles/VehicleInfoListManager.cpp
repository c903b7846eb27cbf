#include "vehicles/VehicleInfoListManager.h"

#include <stdexcept>

VehicleInfoListManager::VehicleInfoListManager(const std::string& resource, std::string_view decodedText) {
    const CatalogueTable table(resource, decodedText);
    VehicleInfoList.reserve(table.Rows().size());
    for (const CatalogueRow& row : table.Rows()) VehicleInfoList.emplace_back(row);
}

int VehicleInfoListManager::GetLastUseVehicleIndex() const {
    for (std::size_t i = 0; i < VehicleInfoList.size(); ++i) {
        if (VehicleInfoList[i].ID == LastUseVehicleID) return static_cast<int>(i);
    }
    return 0;
}

VehicleInfo& VehicleInfoListManager::GetLastUseVehicleInfo() {
    if (VehicleInfoList.empty()) throw std::out_of_range("The vehicle catalogue is empty");
    return VehicleInfoList[static_cast<std::size_t>(GetLastUseVehicleIndex())];
}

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
