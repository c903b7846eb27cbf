// AdManager on a network the test answers by hand: which opportunities show an interstitial,
// play-now loads, who hears about failed loads, the retry on frame time, the mute while a
// full-screen advertisement plays, and the rewarded-video events the result dialog relies on.

#include "ads/AdManager.h"
#include "engine/audio/AudioDevice.h"
#include "support/WorldFixture.h"

#include <array>
#include <vector>

namespace {

using ads_sdk::AdEvent;
using ads_sdk::AdFormat;

// Loads stay pending until the test answers them; shows open the advertisement until the test
// closes it.
class ScriptedAdNetwork : public ads_sdk::AdNetwork {
public:
    // Runs the callback inside the call, where DesktopAdNetwork posts it, so no test has to wait
    // for the network to start.
    void Initialize(std::function<void()> done) override { done(); }
    void SetListener(AdFormat format, Listener listener) override { listeners[Slot(format)] = std::move(listener); }
    void CreateBanner(const std::string&) override { bannerExists = true; }
    void DestroyBanner() override { bannerExists = false; }
    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    float BannerHeightPixels() const override { return bannerExists ? 120.0f : 0.0f; }
    void CreateInterstitial(const std::string&) override {}
    // Only counts. Two loads in a row count as two, where DesktopAdNetwork would let the running
    // one answer for both.
    void Load(AdFormat format, const std::string&) override { ++loads[Slot(format)]; }
    bool IsLoaded(AdFormat format) const override { return loaded[Slot(format)]; }
    // Does not check that something was loaded, so Shows counts each request the manager makes,
    // including one made too early.
    void Show(AdFormat format) override {
        ++shows[Slot(format)];
        loaded[Slot(format)] = false;
        Emit(format, AdEvent::Opening);
    }

    // Sets the flag before the event, so a manager that asks IsLoaded or calls Show from its
    // listener sees the new state. It works whether or not a load was asked for.
    void Answer(AdFormat format, bool filled) {
        loaded[Slot(format)] = filled;
        Emit(format, filled ? AdEvent::Loaded : AdEvent::FailedToLoad);
    }
    // Keeps DesktopAdNetwork's order, Rewarded before Closed, and sends Rewarded for the rewarded
    // video alone.
    void Close(AdFormat format, bool playedToEnd) {
        if (playedToEnd && format == AdFormat::RewardedVideo) Emit(format, AdEvent::Rewarded);
        Emit(format, AdEvent::Closed);
    }
    int Loads(AdFormat format) const { return loads[Slot(format)]; }
    int Shows(AdFormat format) const { return shows[Slot(format)]; }

    bool bannerExists = false;
    bool bannerShown = false;

private:
    static std::size_t Slot(AdFormat format) { return static_cast<std::size_t>(format); }
    void Emit(AdFormat format, AdEvent event) {
        if (Listener listener = listeners[Slot(format)]) listener(event);
    }
    std::array<Listener, 3> listeners;
    std::array<bool, 3> loaded{};
    std::array<int, 3> loads{};
    std::array<int, 3> shows{};
};

// Puts an AdManager on the scripted network and records its three reward callbacks in events, in
// the order they arrive. The master volume is shared by the whole process and the manager changes
// it, so it is set to full before and after each test.
class AdManagerTest : public testing_support::WorldFixture {
protected:
    AdManagerTest() {
        engine::AudioDevice::SetMasterVolume(1.0f);
        ads = &world.CreateGameObject("AdManager").AddComponent<AdManager>(network);
        ads->SetDelegateRewardAdRewarded([this] { events.push_back("rewarded"); });
        ads->SetDelegateRewardAdClose([this] { events.push_back("close"); });
        ads->SetDelegateRewardAdLoadFailed([this] { events.push_back("load failed"); });
    }
    ~AdManagerTest() override { engine::AudioDevice::SetMasterVolume(1.0f); }

    // Initialized here, and so before the constructor's body hands it to the AdManager.
    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>();
    AdManager* ads = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdManagerTest, StartsByLoadingOneOfEachFormat) {
    EXPECT_TRUE(network->bannerExists);
    EXPECT_EQ(network->Loads(AdFormat::Banner), 1);
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(network->Loads(AdFormat::RewardedVideo), 1);
    // From -1 it takes four steps to reach 3, and from 0 it takes three, which matches the fourth
    // and then every third opportunity in the next test.
    EXPECT_EQ(ads->InterstitialAdShowCount(), -1);
    // The desktop has no unit of its own.
    EXPECT_EQ(AdManager::GetBannerUnitID(), "");
}

// The answer is true at indexes 3, 6 and 9, so ten opportunities give three shows.
TEST_F(AdManagerTest, TheFourthOpportunityShowsTheFirstInterstitialThenEveryThird) {
    const std::vector<bool> expected{false, false, false, true, false, false, true, false, false, true};
    std::vector<bool> answers;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // One is loaded before each opportunity, so a false answer can only come from the counting
        // and not from an empty network.
        network->Answer(AdFormat::Interstitial, true);
        answers.push_back(ads->InterstitialAdShow());
        if (network->Shows(AdFormat::Interstitial) > 0) network->Close(AdFormat::Interstitial, true);
    }
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 3);
}

TEST_F(AdManagerTest, AnOpportunityWithNothingLoadedShowsTheInterstitialOnceItLoads) {
    // These three use up the opportunities that show nothing, so the next is the fourth, the first
    // one due.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads->InterstitialAdShow());
    const int loadsBefore = network->Loads(AdFormat::Interstitial);
    // True although nothing is on the screen yet: the show is put off until the load is answered.
    // A load is asked for here even though the one from the start is still unanswered.
    EXPECT_TRUE(ads->InterstitialAdShow());
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), loadsBefore + 1);
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 0);

    network->Answer(AdFormat::Interstitial, true);
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 1);
    network->Close(AdFormat::Interstitial, true);
    // The next one loads to be kept ready, not to be shown at once.
    network->Answer(AdFormat::Interstitial, true);
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 1);
}

TEST_F(AdManagerTest, AnInterstitialThatLoadsAfterThePlayerWentToARaceWaitsForTheNextOpportunity) {
    // Empty scenes are enough, since the test needs only the change from one to the other.
    for (const char* scene : {"TopScene", "RaceScene"}) world.Scenes().Register(scene, [](engine::World&) {});
    world.LoadSceneNow("TopScene");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads->InterstitialAdShow());
    EXPECT_TRUE(ads->InterstitialAdShow());  // to be shown once loaded
    world.LoadSceneNow("RaceScene");
    network->Answer(AdFormat::Interstitial, true);
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 0);  // never over the race

    // Back at the menu it is kept for the next opportunity that shows one, at once.
    world.LoadSceneNow("TopScene");
    // The show that was put off used up its turn although it did not appear, so two more
    // opportunities pass before the third is due.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(ads->InterstitialAdShow());
    EXPECT_TRUE(ads->InterstitialAdShow());
    EXPECT_EQ(network->Shows(AdFormat::Interstitial), 1);
}

TEST_F(AdManagerTest, ARewardedVideoThatLoadsAfterThePlayerLeftTheResultIsNotPlayed) {
    for (const char* scene : {"RaceScene", "TopScene"}) world.Scenes().Register(scene, [](engine::World&) {});
    world.LoadSceneNow("RaceScene");
    ads->RewardVideoAdShow();  // none loaded yet: it would play once loaded
    world.LoadSceneNow("TopScene");
    // The scene changed between the request and this answer, so the old request must no longer
    // count.
    network->Answer(AdFormat::RewardedVideo, true);
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 0);
    // Kept loaded, it plays at once the next time a player asks.
    ads->RewardVideoAdShow();
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 1);
}

TEST_F(AdManagerTest, ARewardedVideoShowsOnlyWhenThePlayerAsks) {
    network->Answer(AdFormat::RewardedVideo, true);  // the one kept ready
    // A minute is longer than the wait before a retry, which gives a show nobody asked for ample
    // time to happen.
    RunFor(60.0f, 0.5f);
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 0);
    ads->RewardVideoAdShow();
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 1);
}

TEST_F(AdManagerTest, ARewardedVideoAskedForBeforeItLoadedShowsWhenItLoads) {
    ads->RewardVideoAdShow();
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 0);
    network->Answer(AdFormat::RewardedVideo, true);
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 1);
    // Opening a video runs none of the three callbacks; they belong to its end or to a failed
    // load.
    EXPECT_TRUE(events.empty());
}

// Gives the same failed answer three times: before anyone asked, while the player waits, and after
// the retry. Only the second may add an event, and events is not cleared in between, so a repeated
// report would show up as a second entry.
TEST_F(AdManagerTest, OnlyAFailedLoadThePlayerWaitsForIsReportedAndOnlyOnce) {
    network->Answer(AdFormat::RewardedVideo, false);  // nobody asked
    EXPECT_TRUE(events.empty());

    ads->RewardVideoAdShow();
    network->Answer(AdFormat::RewardedVideo, false);
    EXPECT_EQ(events, std::vector<std::string>{"load failed"});

    RunFor(31.0f);  // the retry is for keeping one ready, not for the player's old wish
    network->Answer(AdFormat::RewardedVideo, false);
    EXPECT_EQ(events, std::vector<std::string>{"load failed"});
    EXPECT_EQ(network->Shows(AdFormat::RewardedVideo), 0);
}

TEST_F(AdManagerTest, FailedLoadsAreAskedForAgainAfterALittleMoreThanThirtySecondsOfFrameTime) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        SCOPED_TRACE(static_cast<int>(format));
        network->Answer(format, false);
        const int loadsBefore = network->Loads(format);
        // Nothing may be asked for by 29.9 s and one load must be by 30.2 s. The steps of 0.1 s
        // are small enough to tell the two apart.
        RunFor(29.9f, 0.1f);
        EXPECT_EQ(network->Loads(format), loadsBefore);
        RunFor(0.3f, 0.1f);
        EXPECT_EQ(network->Loads(format), loadsBefore + 1);
        network->Answer(format, true);
        // Longer than a whole retry wait, so a retry still pending after the successful load would
        // raise the count.
        RunFor(40.0f, 0.5f);
        EXPECT_EQ(network->Loads(format), loadsBefore + 1);  // a loaded one is not asked for again
    }
}

TEST_F(AdManagerTest, AClosedBannerIsAskedForAgainAtOnce) {
    network->Answer(AdFormat::Banner, true);
    const int loadsBefore = network->Loads(AdFormat::Banner);
    // No frame runs between this and the check, so the new load has to start inside the Closed
    // event and not through the timed retry.
    network->Close(AdFormat::Banner, false);
    EXPECT_EQ(network->Loads(AdFormat::Banner), loadsBefore + 1);
}

TEST_F(AdManagerTest, TheGameIsMutedFromOpeningToClosingOfAFullScreenAdvertisement) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        SCOPED_TRACE(static_cast<int>(format));
        network->Answer(format, true);
        if (format == AdFormat::Interstitial) {
            // The first three opportunities show nothing, so it takes the fourth to open the
            // interstitial.
            for (int i = 0; i < 4; ++i) ads->InterstitialAdShow();
        } else {
            ads->RewardVideoAdShow();
        }
        // An ASSERT, because the volume checks below mean nothing if no advertisement opened.
        ASSERT_EQ(network->Shows(format), 1);
        EXPECT_EQ(engine::AudioDevice::MasterVolume(), 0.0f);
        // Runs frames while the advertisement is open, to catch anything in the frame update that
        // would raise the volume again.
        RunFor(1.0f);
        EXPECT_EQ(engine::AudioDevice::MasterVolume(), 0.0f);
        network->Close(format, true);
        EXPECT_EQ(engine::AudioDevice::MasterVolume(), 1.0f);
        // One load from the start and one after closing. The opportunities above added none,
        // because an interstitial was already loaded.
        EXPECT_EQ(network->Loads(format), 2);  // the next one is loaded at once
    }
}

TEST_F(AdManagerTest, TheRewardIsEarnedOnlyByAVideoThatPlayedToItsEnd) {
    network->Answer(AdFormat::RewardedVideo, true);
    ads->RewardVideoAdShow();
    network->Close(AdFormat::RewardedVideo, true);
    // The order counts as well: the reward has to arrive before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "close"}));

    events.clear();
    // The first video was used up by its show, so another has to load before the player can ask
    // again.
    network->Answer(AdFormat::RewardedVideo, true);
    ads->RewardVideoAdShow();
    network->Close(AdFormat::RewardedVideo, false);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(AdManagerTest, TheBannerFollowsTheScreensAndReportsItsHeight) {
    ads->BannerVisible(true);
    EXPECT_TRUE(network->bannerShown);
    // 120 is what the scripted network reports while a banner exists, so the manager has to pass
    // the height on unchanged.
    EXPECT_EQ(ads->GetBannerHeight(), 120.0f);
    ads->BannerVisible(false);
    EXPECT_FALSE(network->bannerShown);
}

}  // namespace
