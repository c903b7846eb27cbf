#pragma once
// Advertising with no advertising SDK: the banner calls do nothing, no interstitial ever shows, and a rewarded video the
// player asks for fails to load at once (the load-failed notification), so the screen says
// the video could not be loaded and nothing is paid.

#include "game/AdvertisingClient.h"

class NoAdvertisingClient : public AdvertisingClient {
public:
    void BannerVisible(bool) override {}
    float GetBannerHeight() const override { return 0.0f; }
    bool InterstitialAdShow() override { return false; }
    void RewardVideoAdShow() override;
    void SetDelegateRewardAdRewarded(Callback callback) override { rewardVideoRewarded = std::move(callback); }
    void SetDelegateRewardAdClose(Callback callback) override { rewardVideoClose = std::move(callback); }
    void SetDelegateRewardAdLoadFailed(Callback callback) override { rewardVideoLoadFailed = std::move(callback); }

private:
    Callback rewardVideoRewarded, rewardVideoClose, rewardVideoLoadFailed;
};
