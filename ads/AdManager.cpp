/*
 * Each format goes round the same loop: a Request method clears the failure flag and starts a
 * load, the network's answer comes back through the listener set in Init, and the handler either
 * leaves the advertisement waiting or raises the flag that Update watches. A show call that finds
 * nothing loaded sets a play-now flag and notes the scene, and the later Loaded event reads both
 * to decide whether to show at once. Init has to run before any answer can arrive, and OnDestroy
 * cuts the listeners again.
 */
#include "ads/AdManager.h"

#include "core/BuildConfig.h"
#include "engine/audio/AudioDevice.h"

#include <stdexcept>

using ads_sdk::AdEvent;
using ads_sdk::AdFormat;

namespace {

// The units of this platform: on Android and iOS their own, anywhere else none (the desktop
// network serves its house advertisements for the empty unit).
const AdUnitIds* PlatformUnits() {
    const BuildConfig& config = GetBuildConfig();
#if defined(__ANDROID__)
    // A development build requests the test units, so its loads do not count against the live
    // ones.
    return config.developmentBuild ? &config.androidTestAdUnits : &config.androidAdUnits;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return config.developmentBuild ? &config.iosTestAdUnits : &config.iosAdUnits;
#else
    (void)config;
    return nullptr;
#endif
}

}  // namespace

AdManager::AdManager(std::shared_ptr<ads_sdk::AdNetwork> adNetwork) : network(std::move(adNetwork)) {
    // Tests the member, because the parameter is already moved from. The other methods call the
    // network without a null check and rely on this one.
    if (!network) throw std::invalid_argument("AdManager needs an advertising network");
}

std::string AdManager::GetBannerUnitID() {
    const AdUnitIds* units = PlatformUnits();
    return units ? std::string(units->banner) : std::string();
}

std::string AdManager::GetInterstitialUnitID() {
    const AdUnitIds* units = PlatformUnits();
    return units ? std::string(units->interstitial) : std::string();
}

std::string AdManager::GetRewardUnitID() {
    const AdUnitIds* units = PlatformUnits();
    return units ? std::string(units->reward) : std::string();
}

// On Android the value is dropped here, so the opening and closing handlers can call this without
// a platform check of their own.
void AdManager::SetMasterVolume(float volume) {
#if !defined(__ANDROID__)
    engine::AudioDevice::SetMasterVolume(volume);
#else
    (void)volume;
#endif
}

void AdManager::Init() {
    // The callback does nothing: the creations and loads below do not wait for it.
    network->Initialize([] {});

    // The network is shared and may still hold a banner from before this manager, so that one goes
    // before the new one is created.
    network->DestroyBanner();
    network->CreateBanner(GetBannerUnitID());
    // The listener captures a bare this, which is why OnDestroy must remove it. It is set before
    // the load so that the first answer finds it.
    network->SetListener(AdFormat::Banner, [this](AdEvent event) { OnBannerEvent(event); });
    RequestBanner();

    network->CreateInterstitial(GetInterstitialUnitID());
    network->SetListener(AdFormat::Interstitial, [this](AdEvent event) { OnInterstitialEvent(event); });
    RequestInterstitial(false);

    // Starting at -1 gives the player one extra free opportunity: the first four calls of
    // InterstitialAdShow count 0, 1, 2, 3 and the fourth shows. After that the count restarts at
    // 0, so every third call shows.
    interstitialAdShowCount = -1;

    network->SetListener(AdFormat::RewardedVideo, [this](AdEvent event) { OnRewardVideoEvent(event); });
    // The rewarded video has no create step; its unit goes along with each load instead.
    RequestRewardBasedVideo(false);
}

void AdManager::OnDestroy() {
    // The network may outlive this manager; its events must not reach a dead one.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo})
        network->SetListener(format, nullptr);
}

void AdManager::BannerVisible(bool isVisible) {
    if (isVisible)
        network->ShowBanner();
    else
        network->HideBanner();
}

float AdManager::GetBannerHeight() const { return network->BannerHeightPixels(); }

void AdManager::RequestBanner() {
    isBannerAdLoadFail = false;
    network->Load(AdFormat::Banner);
}

void AdManager::RequestInterstitial(bool isPlayNow) {
    isInterstitialAdLoadFail = false;
    isInterstitialAdLoadPlayNow = isPlayNow;
    network->Load(AdFormat::Interstitial);
}

void AdManager::RequestRewardBasedVideo(bool isPlayNow) {
    isRewardVideoAdLoadFail = false;
    isRewardAdLoadPlayNow = isPlayNow;
    network->Load(AdFormat::RewardedVideo, GetRewardUnitID());
}

void AdManager::Update() {
    const float dt = GetWorld().GetClock().DeltaTime();
    // The timer is a reference to the format's own field and runs only while its flag is up. The
    // request lowers the flag, so there is one try per failure: with frames of 0.5 s the timer is
    // 30.0 after 60 frames, which is not yet enough, and the 61st sends the request.
    auto retry = [dt](bool failed, float& timer, auto request) {
        if (!failed) return;
        timer += dt;
        if (timer > RELOAD_AD_INTERVAL_SEC) {
            request();
            timer = 0.0f;
        }
    };
    retry(isBannerAdLoadFail, bannerAdLoadLastTime, [this] { RequestBanner(); });
    // Passing false also withdraws a play-now wish left by the failed load, so an interstitial
    // fetched by a retry stays waiting.
    retry(isInterstitialAdLoadFail, interstitialAdLoadLastTime, [this] { RequestInterstitial(false); });
    retry(isRewardVideoAdLoadFail, rewardVideoAdLoadLastTime, [this] { RequestRewardBasedVideo(false); });
}

bool AdManager::InterstitialAdShow() {
    ++interstitialAdShowCount;
    if (interstitialAdShowCount < INTERSTITIAL_SHOW_INTERVAL_COUNT) {
        // An opportunity that shows nothing is still used to get one loaded, ahead of the timed
        // retry.
        if (!network->IsLoaded(AdFormat::Interstitial)) RequestInterstitial(false);
        return false;
    }
    isInterstitialAdLoadPlayNow = false;
    // The count restarts before the outcome is known: a load that then fails has used up this
    // opportunity.
    interstitialAdShowCount = 0;
    if (network->IsLoaded(AdFormat::Interstitial)) {
        network->Show(AdFormat::Interstitial);
    } else {
        // Noted before the request, because the Loaded handler compares the active scene with it.
        interstitialPlayNowScene = GetWorld().ActiveSceneName();
        RequestInterstitial(true);
    }
    return true;
}

void AdManager::RewardVideoAdShow() {
    // Also reached from OnRewardVideoLoaded. If the video is not loaded after all, the request
    // below sets the flag again.
    isRewardAdLoadPlayNow = false;
    if (network->IsLoaded(AdFormat::RewardedVideo)) {
        network->Show(AdFormat::RewardedVideo);
    } else {
        rewardVideoPlayNowScene = GetWorld().ActiveSceneName();
        RequestRewardBasedVideo(true);
    }
}

void AdManager::OnBannerEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded: OnBannerAdLoaded(); break;
        case AdEvent::FailedToLoad: OnBannerAdFailedToLoad(); break;
        case AdEvent::Closed: OnBannerAdClosed(); break;
        default: break;
    }
}

void AdManager::OnInterstitialEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded: OnInterstitialAdLoaded(); break;
        case AdEvent::FailedToLoad: OnInterstitialAdFailedToLoad(); break;
        case AdEvent::Opening: OnInterstitialAdOpening(); break;
        case AdEvent::Closed: OnInterstitialAdClosed(); break;
        default: break;
    }
}

void AdManager::OnRewardVideoEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded: OnRewardVideoLoaded(); break;
        case AdEvent::FailedToLoad: OnRewardVideoFailedToLoad(); break;
        case AdEvent::Opening: OnRewardVideOpening(); break;
        case AdEvent::Closed: OnRewardVideoClosed(); break;
        case AdEvent::Rewarded: OnRewardVideoRewarded(); break;
    }
}

void AdManager::OnBannerAdLoaded() { isBannerAdLoadFail = false; }

void AdManager::OnBannerAdFailedToLoad() {
    isBannerAdLoadFail = true;
    // The wait is measured from the latest failure, not from time left over from an earlier one.
    bannerAdLoadLastTime = 0.0f;
}

void AdManager::OnBannerAdClosed() { RequestBanner(); }

void AdManager::OnInterstitialAdLoaded() {
    isInterstitialAdLoadFail = false;
    // The opportunity that asked for it has been counted already. It belongs to the screen
    // that offered it: a player who has meanwhile gone on to a race never gets it there, and
    // the advertisement waits, loaded, for the next opportunity that shows one.
    if (isInterstitialAdLoadPlayNow && GetWorld().ActiveSceneName() == interstitialPlayNowScene)
        network->Show(AdFormat::Interstitial);
    // Cleared whether or not it was shown, so a later background load cannot act on an old wish.
    isInterstitialAdLoadPlayNow = false;
}

void AdManager::OnInterstitialAdFailedToLoad() {
    isInterstitialAdLoadFail = true;
    interstitialAdLoadLastTime = 0.0f;
    // Runs a copy, so a callback that registers another in its place does not destroy the function
    // being executed. An empty one is skipped, since calling it would throw.
    if (InterstitialLoadFailed failed = interstitialLoadFailed) failed();
}

void AdManager::OnInterstitialAdOpening() { SetMasterVolume(0.0f); }

void AdManager::OnInterstitialAdClosed() {
    if (InterstitialClose closed = interstitialClose) closed();
    SetMasterVolume(1.0f);
    // The shown advertisement is spent, so the next one is fetched straight away.
    RequestInterstitial(false);
}

void AdManager::OnRewardVideoLoaded() {
    isRewardVideoAdLoadFail = false;
    const bool playNow = isRewardAdLoadPlayNow;
    // Taken and cleared before showing, so one wish leads to one attempt.
    isRewardAdLoadPlayNow = false;
    // Only while the player is still on the screen that asked: one who has left it has given
    // up on the video, and nothing there would pay for it any more.
    if (playNow && GetWorld().ActiveSceneName() == rewardVideoPlayNowScene) RewardVideoAdShow();
}

void AdManager::OnRewardVideoFailedToLoad() {
    isRewardVideoAdLoadFail = true;
    const bool playerWaits = isRewardAdLoadPlayNow;
    isRewardAdLoadPlayNow = false;
    // Only a player who asked for the video hears of the failure. A failed background load is left
    // to the retry, whereas the interstitial's callback runs on every failure.
    if (playerWaits)
        if (RewardVideoLoadFailed failed = rewardVideoLoadFailed) failed();
}

void AdManager::OnRewardVideOpening() { SetMasterVolume(0.0f); }

void AdManager::OnRewardVideoRewarded() {
    if (RewardVideoRewarded rewarded = rewardVideoRewarded) rewarded();
}

void AdManager::OnRewardVideoClosed() {
    SetMasterVolume(1.0f);
    if (RewardVideoClose closed = rewardVideoClose) closed();
    RequestRewardBasedVideo(false);
}
