#pragma once
// What the game's screens ask of the advertising manager: the banner shown or hidden, an
// interstitial opportunity, and a rewarded video with its three notifications (reward earned, video closed, a video the player
// asked for failed to load). The game's context holds one for its world
// (GameContext::UseAdvertising); until then NoAdvertisingClient stands in: no banner, and
// every rewarded video fails to load.
//
// The notifications may arrive from the advertising SDK's own callbacks; receivers only set
// flags or open a message box, and apply any reward on their own frame loop.

#include <functional>

class AdvertisingClient {
public:
    using Callback = std::function<void()>;

    virtual ~AdvertisingClient() = default;

    virtual void BannerVisible(bool isVisible) = 0;
    // The banner's height in pixels (0 while none is shown), so a screen can keep clear of it.
    virtual float GetBannerHeight() const = 0;
    // An interstitial opportunity: true when an interstitial takes this moment (now, or as
    // soon as one has loaded).
    virtual bool InterstitialAdShow() = 0;
    // The player asked for a rewarded video: show a loaded one, or load one and show it.
    virtual void RewardVideoAdShow() = 0;
    // Each replaces the one callback of its kind; an empty callback clears it.
    virtual void SetDelegateRewardAdRewarded(Callback callback) = 0;
    virtual void SetDelegateRewardAdClose(Callback callback) = 0;
    virtual void SetDelegateRewardAdLoadFailed(Callback callback) = 0;
};
