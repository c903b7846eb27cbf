#pragma once
// The advertising network as the game sees it: a banner, an interstitial and a rewarded video,
// each loaded, shown and reporting its events. AdManager (ads/) is its one user; the boot
// picks the implementation (DesktopAdNetwork on the desktop, a controllable one in tests).
//
// Events may come from the network's own thread or timer. An implementation hands them over
// through the post function it was made with, so listeners run on the game thread at the
// frame's safe point, never inside the caller's own frame code.

#include <functional>
#include <string>

namespace ads_sdk {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, Rewarded };

class AdNetwork {
public:
    using Listener = std::function<void(AdEvent)>;

    virtual ~AdNetwork() = default;

    // Starts the network; `done` runs once it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // Replaces the one listener of that format's events; an empty one clears it.
    virtual void SetListener(AdFormat format, Listener listener) = 0;

    // The banner: created for a unit at the bottom, adaptive to the full screen width.
    virtual void CreateBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The banner's height in pixels (0 while there is none).
    virtual float BannerHeightPixels() const = 0;

    virtual void CreateInterstitial(const std::string& unitId) = 0;

    // Starts a load with a default request; the rewarded video takes its unit at each load.
    virtual void Load(AdFormat format, const std::string& unitId = std::string()) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Shows a loaded advertisement (the banner's show is ShowBanner).
    virtual void Show(AdFormat format) = 0;
};

}  // namespace ads_sdk
