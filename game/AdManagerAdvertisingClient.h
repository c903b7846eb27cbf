#pragma once
// The game's screens reach the advertising manager through this: it forwards every call to
// the AdManager of its world. The game's context holds it (GameContext::UseAdvertising) once
// the AdManager is made; with no AdManager in the world it behaves as no advertising
// at all (no banner, no interstitial, a rewarded video that fails to load).

#include "game/AdvertisingClient.h"

class AdManager;

namespace engine {
class World;
}

class AdManagerAdvertisingClient : public AdvertisingClient {
public:
    // Shows the adverts of the AdManager of `world`, which outlives this.
    explicit AdManagerAdvertisingClient(engine::World& world) : world(world) {}

    void BannerVisible(bool isVisible) override;
    float GetBannerHeight() const override;
    bool InterstitialAdShow() override;
    void RewardVideoAdShow() override;
    void SetDelegateRewardAdRewarded(Callback callback) override;
    void SetDelegateRewardAdClose(Callback callback) override;
    void SetDelegateRewardAdLoadFailed(Callback callback) override;

private:
    AdManager* Ads() const;

    engine::World& world;
    Callback rewardVideoLoadFailed;  // answered at once while no AdManager exists
};
