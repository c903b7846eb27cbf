#pragma once
// The game's screens reach the advertising manager through this: it forwards every call to
// the AdManager of the current world. Installed by the boot (GameManager::UseAdvertising)
// when it makes the AdManager; with no AdManager in the world it behaves as no advertising
// at all (no banner, no interstitial, a rewarded video that fails to load).

#include "game/AdvertisingClient.h"

class AdManagerAdvertisingClient : public AdvertisingClient {
public:
    void BannerVisible(bool isVisible) override;
    float GetBannerHeight() const override;
    bool InterstitialAdShow() override;
    void RewardVideoAdShow() override;
    void SetDelegateRewardAdRewarded(Callback callback) override;
    void SetDelegateRewardAdClose(Callback callback) override;
    void SetDelegateRewardAdLoadFailed(Callback callback) override;

private:
    Callback rewardVideoLoadFailed;  // answered at once while no AdManager exists
};
