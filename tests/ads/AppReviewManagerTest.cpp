// The store review request: every fifth won-race opportunity, counted in the saved
// configuration across game starts, starts the flow; a failing store says nothing.
#include "ads/AppReviewManager.h"
#include "core/ConfigManager.h"
#include "engine/registration/EngineComponents.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "sdk/review/DesktopReviewProvider.h"
#include "sdk/review/ReviewCard.h"
#include "support/ScopedSaveStore.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A store whose answers the test gives by hand.
class FakeStore : public review_sdk::ReviewProvider {
public:
    // The answer arrives inside the call itself, which ReviewProvider allows, so the manager must
    // cope with its callback running before RequestReviewFlow returns.
    void RequestReviewFlow(RequestDone done) override {
        ++requests;
        done(!fails, {"token"});
    }
    // The callback is kept instead of run, so the flow stays open until a test calls finish.
    void LaunchReviewFlow(const review_sdk::ReviewInfo&, LaunchDone done) override {
        ++launches;
        finish = std::move(done);
    }
    bool fails = false;
    int requests = 0, launches = 0;
    LaunchDone finish;
};

class AppReviewManagerTest : public testing_support::WorldFixture {
protected:
    // The provider and the configuration source are in place before the manager is added and the
    // first frame runs. The source hands out the live config member, so a change a test makes to
    // its fields in memory is what the manager sees.
    void SetUp() override {
        world.MakeCurrent();
        config.LoadConfig();
        AppReviewManager::ProviderOf(world) = store;
        ConfigManager::SourceOf(world) = [this] { return &config; };
        review = &world.CreateGameObject("AppReviewManager").AddComponent<AppReviewManager>();
        Frame();
    }
    // Loads a new record from the save store, so a check sees what was written and not what config
    // holds in memory.
    ConfigManager Saved() {
        ConfigManager saved;
        saved.LoadConfig();
        return saved;
    }

    // Declared before config, because ConfigManager's constructor already reads the store.
    testing_support::ScopedSaveStore save;
    ConfigManager config;
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    AppReviewManager* review = nullptr;
};

TEST_F(AppReviewManagerTest, TheFifthOpportunityStartsTheFlowAndSetsBothCountersBack) {
    // Any value but 0 would do: it makes the reset of the boot count visible.
    config.BootCount = 7;
    for (int i = 0; i < 4; ++i) review->RequestAppReview();
    RunFor(0.2f);
    EXPECT_EQ(store->requests, 0);
    EXPECT_EQ(Saved().RequestCount, 4);
    review->RequestAppReview();
    RunFor(0.2f);
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->launches, 1);
    EXPECT_EQ(Saved().RequestCount, 0);
    EXPECT_EQ(Saved().BootCount, 0);
    store->finish();
    RunFor(0.2f);
}

TEST_F(AppReviewManagerTest, OpportunitiesAddUpAcrossGameStarts) {
    for (int i = 0; i < 3; ++i) review->RequestAppReview();
    ConfigManager nextStart = Saved();  // the game started again
    // The new record starts at 3, so the next call makes 4 and asks nothing, and the one after
    // makes 5 and asks the store.
    ConfigManager::SourceOf(world) = [&nextStart] { return &nextStart; };
    review->RequestAppReview();
    EXPECT_EQ(store->requests, 0);
    review->RequestAppReview();
    RunFor(0.2f);
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(nextStart.RequestCount, 0);
}

TEST_F(AppReviewManagerTest, AFailingStoreLaunchesNothingAndTheCountStillStartsAgain) {
    store->fails = true;
    for (int i = 0; i < 5; ++i) review->RequestAppReview();
    RunFor(0.2f);
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->launches, 0);
    // The count goes back to 0 although nothing was shown, so a failing store is asked again only
    // after five more opportunities.
    EXPECT_EQ(Saved().RequestCount, 0);
}

TEST_F(AppReviewManagerTest, TheDesktopRatingCardClosesTheFlowWhenThePlayerLeaves) {
    engine::RegisterEngineComponents();
    // The manager already exists here, so it has to look the provider up when it asks, not keep
    // the one from SetUp.
    AppReviewManager::ProviderOf(world) = std::make_shared<review_sdk::DesktopReviewProvider>(world, false);
    for (int i = 0; i < 5; ++i) review->RequestAppReview();
    RunFor(0.2f);
    engine::GameObject* later = world.Find(std::string(review_sdk::ReviewCard::OBJECT_NAME) + "/ImageBG/ImageCard/ButtonNotNow");
    ASSERT_NE(later, nullptr) << "the rating card is shown";
    later->GetComponent<engine::Button>()->Press();
    RunFor(0.2f);
    EXPECT_EQ(world.Find(review_sdk::ReviewCard::OBJECT_NAME), nullptr);

    // The first flow set the count back to 0, so a full five calls are needed again to reach the
    // failing provider.
    AppReviewManager::ProviderOf(world) = std::make_shared<review_sdk::DesktopReviewProvider>(world, true);
    for (int i = 0; i < 5; ++i) review->RequestAppReview();
    RunFor(0.2f);
    EXPECT_EQ(world.Find(review_sdk::ReviewCard::OBJECT_NAME), nullptr) << "a failed request shows nothing";
}

}  // namespace
