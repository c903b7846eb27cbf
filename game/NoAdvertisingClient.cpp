#include "game/NoAdvertisingClient.h"

void NoAdvertisingClient::RewardVideoAdShow() {
    // Copied first: the receiver may replace its callbacks while it handles the failure.
    if (Callback failed = rewardVideoLoadFailed) failed();
}
