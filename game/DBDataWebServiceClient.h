#pragma once
// The root singleton's web service, served by the game's web client (DBDataManager): the
// user-ID registration and the login report go out as the client's own operations. The game's
// context holds it for its world; with no DBDataManager in the world every
// request fails at once like a lost connection.

#include "game/WebServiceClient.h"

namespace engine {
class World;
}

class DBDataWebServiceClient : public WebServiceClient {
public:
    // Talks through the web client (DBDataManager) of `world`, which outlives this.
    explicit DBDataWebServiceClient(engine::World& world) : world(world) {}

    void RegistUserID(ProcessResult processResult, Action nextProcess) override;
    void UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                     UpdateUserLastLoginDateTimeResult callback) override;

private:
    engine::World& world;
};
