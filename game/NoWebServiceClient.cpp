/*
 * Answers both requests with failure inside the call itself, the result first and the follow-up
 * step after it; an unset callback is skipped.
 */
#include "game/NoWebServiceClient.h"

void NoWebServiceClient::RegistUserID(ProcessResult processResult, Action nextProcess) {
    if (processResult) processResult("");
    if (nextProcess) nextProcess();
}

void NoWebServiceClient::UpdateUserLastLoginDateTime(const std::string&, const std::string&,
                                                     UpdateUserLastLoginDateTimeResult callback) {
    if (callback) callback(false);
}
