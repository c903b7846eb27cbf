#pragma once
// The root singleton's web service, served by the game's web client (DBDataManager): the
// user-ID registration and the login report go out as the client's own operations. Installed
// by the boot when it makes the persistent objects; with no DBDataManager in the world every
// request fails at once like a lost connection.

#include "game/WebServiceClient.h"

class DBDataWebServiceClient : public WebServiceClient {
public:
    void RegistUserID(ProcessResult processResult, Action nextProcess) override;
    void UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                     UpdateUserLastLoginDateTimeResult callback) override;
};
