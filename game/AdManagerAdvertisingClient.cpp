/*
 * Looks up the world's AdManager afresh on every call instead of keeping a pointer, so one that is
 * made or destroyed between calls is noticed at the next.
 */
#include "game/AdManagerAdvertisingClient.h"

#include "ads/AdManager.h"
#include "engine/scene/World.h"

AdManager* AdManagerAdvertisingClient::Ads() const {
    return world.FindObjectOfType<AdManager>() ? AdManager::In(world) : nullptr;
}

void AdManagerAdvertisingClient::BannerVisible(bool isVisible) {
    if (AdManager* ads = Ads()) ads->BannerVisible(isVisible);
}

float AdManagerAdvertisingClient::GetBannerHeight() const {
    AdManager* ads = Ads();
    return ads ? ads->GetBannerHeight() : 0.0f;
}

bool AdManagerAdvertisingClient::InterstitialAdShow() {
    AdManager* ads = Ads();
    return ads && ads->InterstitialAdShow();
}

void AdManagerAdvertisingClient::RewardVideoAdShow() {
    if (AdManager* ads = Ads()) {
        ads->RewardVideoAdShow();
    } else if (Callback failed = rewardVideoLoadFailed) {
        // Runs a copy, so the callback can set a new rewardVideoLoadFailed without destroying the
        // function being executed.
        failed();
    }
}

void AdManagerAdvertisingClient::SetDelegateRewardAdRewarded(Callback callback) {
    if (AdManager* ads = Ads()) ads->SetDelegateRewardAdRewarded(std::move(callback));
}

void AdManagerAdvertisingClient::SetDelegateRewardAdClose(Callback callback) {
    if (AdManager* ads = Ads()) ads->SetDelegateRewardAdClose(std::move(callback));
}

void AdManagerAdvertisingClient::SetDelegateRewardAdLoadFailed(Callback callback) {
    // Copied first, because the move below may empty callback; RewardVideoAdShow calls this copy
    // when there is no AdManager.
    rewardVideoLoadFailed = callback;
    if (AdManager* ads = Ads()) ads->SetDelegateRewardAdLoadFailed(std::move(callback));
}
