#pragma once
// What the root singleton asks of the game's web service: a new user ID for the configuration
// record, and the login report that carries the player's backup text. The game's context holds
// one for its world (GameContext::UseWebService, before the boot); without one the game talks
// to NoWebServiceClient, which answers every request as a lost connection would.
//
// Callbacks run on the main thread, exactly once, possibly before the call returns.

#include <functional>
#include <string>

class WebServiceClient {
public:
    using ProcessResult = std::function<void(const std::string& userID)>;
    using Action = std::function<void()>;
    using UpdateUserLastLoginDateTimeResult = std::function<void(bool isSuccess)>;

    virtual ~WebServiceClient() = default;

    // Registers a new user ID; hands it (empty on failure) to processResult, then runs
    // nextProcess when it is set.
    virtual void RegistUserID(ProcessResult processResult, Action nextProcess) = 0;
    // Reports that userID has started the game, with its backup text (transport form).
    virtual void UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                             UpdateUserLastLoginDateTimeResult callback) = 0;
};
