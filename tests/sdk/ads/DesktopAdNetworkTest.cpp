// The desktop advertising network: its development option, and answers that come from its own
// thread and reach the game only when the post queue is drained on the game thread.

#include "engine/scene/PostQueue.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/scene/WallClock.h"
#include "sdk/ads/DesktopAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using ads_sdk::AdEvent;
using ads_sdk::AdFormat;
using ads_sdk::DesktopAdNetwork;

TEST(DesktopAdNetworkTest, ReadsItsDevelopmentOption) {
    struct Case {
        const char* text;
        bool ok;
        double fill, latency;
    };
    for (const Case& c : {Case{"fill=0.8,latency=1.5", true, 0.8, 1.5}, Case{"fill=0", true, 0.0, 0.5},
                          Case{"latency=2", true, 1.0, 2.0}, Case{"", true, 1.0, 0.5},
                          Case{"fill=1.5", false, 1.0, 0.5}, Case{"latency=-1", false, 1.0, 0.5},
                          Case{"fill=abc", false, 1.0, 0.5}, Case{"speed=3", false, 1.0, 0.5},
                          Case{"fill", false, 1.0, 0.5}, Case{"fill=nan", false, 1.0, 0.5}}) {
        SCOPED_TRACE(c.text);
        DesktopAdNetwork::Settings settings;
        std::string why;
        EXPECT_EQ(DesktopAdNetwork::ParseSettings(c.text, settings, why), c.ok);
        EXPECT_EQ(why.empty(), c.ok);
        EXPECT_DOUBLE_EQ(settings.fillRate, c.fill);
        EXPECT_DOUBLE_EQ(settings.latencySeconds, c.latency);
    }
}

class DesktopAdNetworkLoads : public ::testing::Test {
protected:
    // Drains the queue as the game's frames would until the load has answered.
    void DrainUntilAnswered(DesktopAdNetwork& network) {
        for (int i = 0; i < 5000 && network.WaitsOnOutside(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            queue->Drain();
        }
        queue->Drain();
    }
    std::shared_ptr<engine::PostQueue> queue = std::make_shared<engine::PostQueue>();
    std::vector<AdEvent> heard;
};

TEST_F(DesktopAdNetworkLoads, AnswersArriveOnlyThroughThePostQueue) {
    for (const double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill);
        heard.clear();
        DesktopAdNetwork network(queue, {fill, 0.0}, 7);
        network.SetListener(AdFormat::Interstitial, [this](AdEvent event) { heard.push_back(event); });
        network.Load(AdFormat::Interstitial, "");
        EXPECT_TRUE(network.WaitsOnOutside());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(heard.empty());  // not without the game thread draining
        DrainUntilAnswered(network);
        EXPECT_EQ(heard, std::vector<AdEvent>{fill > 0.5 ? AdEvent::Loaded : AdEvent::FailedToLoad});
        EXPECT_EQ(network.IsLoaded(AdFormat::Interstitial), fill > 0.5);
        EXPECT_FALSE(network.WaitsOnOutside());
    }
}

TEST_F(DesktopAdNetworkLoads, TheRewardComesOnlyWithAVideoPlayedToItsEnd) {
    for (const bool playedToEnd : {true, false}) {
        SCOPED_TRACE(playedToEnd);
        heard.clear();
        DesktopAdNetwork network(queue, {1.0, 0.0}, 7);
        std::function<void(bool)> finish;
        network.SetFullScreenPresenter([&](AdFormat, std::function<void(bool)> finished) { finish = std::move(finished); });
        network.SetListener(AdFormat::RewardedVideo, [this](AdEvent event) { heard.push_back(event); });
        network.Load(AdFormat::RewardedVideo, "");
        DrainUntilAnswered(network);
        network.Show(AdFormat::RewardedVideo);
        network.Show(AdFormat::RewardedVideo);  // one at a time
        ASSERT_TRUE(finish);
        finish(playedToEnd);
        const std::vector<AdEvent> expected =
            playedToEnd ? std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Rewarded, AdEvent::Closed}
                        : std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed};
        EXPECT_EQ(heard, expected);
        EXPECT_FALSE(network.IsLoaded(AdFormat::RewardedVideo));  // shown once
    }
}

TEST_F(DesktopAdNetworkLoads, AnAnswerAfterTheNetworkIsGoneIsDropped) {
    {
        DesktopAdNetwork network(queue, {1.0, 0.0}, 7);
        network.SetListener(AdFormat::Banner, [this](AdEvent event) { heard.push_back(event); });
        network.CreateBanner("");
        network.Load(AdFormat::Banner, "");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    queue->Drain();
    EXPECT_TRUE(heard.empty());
}

// The timer waits for the earliest load while the game keeps asking for more: each new one
// may move the timer's list, and the wait must not hold on to the old place (the sanitized
// build reports the read at once).
TEST_F(DesktopAdNetworkLoads, NewLoadsWhileTheTimerWaitsAreAllAnswered) {
    DesktopAdNetwork network(queue, {1.0, 0.2}, 7);
    network.SetListener(AdFormat::Interstitial, [this](AdEvent event) { heard.push_back(event); });
    network.Load(AdFormat::Interstitial, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the timer now waits for it
    int initialized = 0;
    for (int i = 0; i < 400; ++i) network.Initialize([&initialized] { ++initialized; });
    DrainUntilAnswered(network);
    for (int i = 0; i < 200 && initialized < 400; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queue->Drain();
    }
    EXPECT_EQ(initialized, 400);
    EXPECT_EQ(heard, std::vector<AdEvent>{AdEvent::Loaded});
}

// In a fast run the load time counts on the game's clock: nothing is answered before that
// much game time has passed, however long the machine takes, the answer still comes only
// through the post queue, and the frames never wait on it in real time.
TEST_F(DesktopAdNetworkLoads, OnTheGameClockALoadTakesItsLatencyInGameTime) {
    engine::ManualClock clock;
    engine::World world(clock);
    for (const double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill);
        heard.clear();
        DesktopAdNetwork network(queue, {fill, 0.5}, 7, DesktopAdNetwork::Timing::GameClock);
        network.SetListener(AdFormat::Interstitial, [this](AdEvent event) { heard.push_back(event); });
        int initialized = 0;
        network.Initialize([&initialized] { ++initialized; });
        network.Load(AdFormat::Interstitial, "");
        EXPECT_FALSE(network.WaitsOnOutside()) << "our own stand-in: the frames need not keep real time";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const double asked = clock.Seconds();
        double answeredAt = -1.0;
        for (int frame = 0; frame < 60 && answeredAt < 0.0; ++frame) {
            network.Pump(world);
            EXPECT_TRUE(heard.empty()) << "answers wait for the post queue";
            queue->Drain();
            if (!heard.empty()) answeredAt = clock.Seconds() - asked;
            clock.Advance(1.0 / 60);
        }
        EXPECT_EQ(initialized, 1);
        EXPECT_GE(answeredAt, 0.5 - 1e-9) << "answered in the frame that reaches its latency";
        EXPECT_LT(answeredAt, 0.5 + 1.5 / 60);
        EXPECT_EQ(heard, std::vector<AdEvent>{fill > 0.5 ? AdEvent::Loaded : AdEvent::FailedToLoad});
        heard.clear();
        network.Load(AdFormat::Interstitial, "");
        network.Pump(world);
        queue->Drain();
        EXPECT_TRUE(heard.empty()) << "a new load is not due yet";
    }
}

}  // namespace
