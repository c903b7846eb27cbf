/*
 * Hands both requests to the world's DBDataManager; the outcome comes back through the callbacks,
 * not a return value.
 */
#include "game/DBDataWebServiceClient.h"

#include "online/DBDataManager.h"

void DBDataWebServiceClient::RegistUserID(ProcessResult processResult, Action nextProcess) {
    DBDataManager::UserIDRequest(world)(std::move(processResult), std::move(nextProcess));
}

void DBDataWebServiceClient::UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                                         UpdateUserLastLoginDateTimeResult callback) {
    DBDataManager* manager = DBDataManager::In(world);
    if (!manager) {
        // Runs before this function returns, so the caller must be ready for the answer during its
        // own call.
        if (callback) callback(false);
        return;
    }
    manager->UpdateUserLastLoginDateTime(userID, gameData, std::move(callback));
}
