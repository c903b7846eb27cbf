#pragma once
// Drives the three advertisement formats: the banner at the bottom of the top scene, an
// interstitial at every third opportunity between screens, and the rewarded video the player
// asks for on the race result. One advertisement of each format is kept loaded; a failed load
// is tried again every 30 s of frame time. While a full-screen advertisement plays the game is
// muted (everywhere but on Android). The rewarded-video events go on to the screen that asked.
//
// A persistent singleton made by the boot with the network it talks to; its network events
// arrive on the game thread (the network posts them) and only change flags and timers, start
// loads, set the master volume and call the registered callbacks.

#include "core/SingletonComponent.h"
#include "sdk/ads/AdNetwork.h"

#include <functional>
#include <memory>
#include <string>

class AdManager : public SingletonComponent<AdManager> {
public:
    using InterstitialLoadFailed = std::function<void()>;
    using InterstitialClose = std::function<void()>;
    using RewardVideoRewarded = std::function<void()>;
    using RewardVideoLoadFailed = std::function<void()>;
    using RewardVideoClose = std::function<void()>;

    static constexpr float RELOAD_AD_INTERVAL_SEC = 30.0f;
    static constexpr int INTERSTITIAL_SHOW_INTERVAL_COUNT = 3;

    explicit AdManager(std::shared_ptr<ads_sdk::AdNetwork> network);

    static std::string GetBannerUnitID();
    static std::string GetInterstitialUnitID();
    static std::string GetRewardUnitID();

    void BannerVisible(bool isVisible);
    float GetBannerHeight() const;
    // An interstitial opportunity: true when this one shows (or will show once loaded) one.
    bool InterstitialAdShow();
    void RewardVideoAdShow();

    void SetDelegateRewardAdRewarded(RewardVideoRewarded callback) { rewardVideoRewarded = std::move(callback); }
    void SetDelegateRewardAdLoadFailed(RewardVideoLoadFailed callback) { rewardVideoLoadFailed = std::move(callback); }
    void SetDelegateRewardAdClose(RewardVideoClose callback) { rewardVideoClose = std::move(callback); }
    void SetDelegateInterstitialAdLoadFailed(InterstitialLoadFailed callback) { interstitialLoadFailed = std::move(callback); }
    void SetDelegateInterstitialAdClose(InterstitialClose callback) { interstitialClose = std::move(callback); }

    void RequestBanner();
    void RequestInterstitial(bool isPlayNow);
    void RequestRewardBasedVideo(bool isPlayNow);

    void Update() override;
    void OnDestroy() override;

    int InterstitialAdShowCount() const { return interstitialAdShowCount; }

protected:
    void Init() override;

private:
    void OnBannerEvent(ads_sdk::AdEvent event);
    void OnInterstitialEvent(ads_sdk::AdEvent event);
    void OnRewardVideoEvent(ads_sdk::AdEvent event);

    void OnBannerAdLoaded();
    void OnBannerAdFailedToLoad();
    void OnBannerAdClosed();
    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad();
    void OnInterstitialAdOpening();
    void OnInterstitialAdClosed();
    void OnRewardVideoLoaded();
    void OnRewardVideoFailedToLoad();
    void OnRewardVideOpening();
    void OnRewardVideoClosed();
    void OnRewardVideoRewarded();

    static void SetMasterVolume(float volume);

    std::shared_ptr<ads_sdk::AdNetwork> network;
    int interstitialAdShowCount = -1;
    InterstitialLoadFailed interstitialLoadFailed;
    InterstitialClose interstitialClose;
    RewardVideoRewarded rewardVideoRewarded;
    RewardVideoLoadFailed rewardVideoLoadFailed;
    RewardVideoClose rewardVideoClose;
    bool isRewardAdLoadPlayNow = false;
    bool isInterstitialAdLoadPlayNow = false;
    std::string interstitialPlayNowScene;  // the scene whose opportunity waits for the load
    std::string rewardVideoPlayNowScene;   // the scene whose player waits for the video
    bool isBannerAdLoadFail = false;
    bool isInterstitialAdLoadFail = false;
    bool isRewardVideoAdLoadFail = false;
    float bannerAdLoadLastTime = 0.0f;
    float interstitialAdLoadLastTime = 0.0f;
    float rewardVideoAdLoadLastTime = 0.0f;
};
