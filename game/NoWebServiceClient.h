#pragma once
// The web service as the game sees it with no network client wired in: every request fails at
// once, the way a lost connection would (an empty user ID, a failed login report), so the
// configuration asks for an ID again at the next boot and nothing else changes.

#include "game/WebServiceClient.h"

class NoWebServiceClient : public WebServiceClient {
public:
    void RegistUserID(ProcessResult processResult, Action nextProcess) override;
    void UpdateUserLastLoginDateTime(const std::string& userID, const std::string& gameData,
                                     UpdateUserLastLoginDateTimeResult callback) override;
};
