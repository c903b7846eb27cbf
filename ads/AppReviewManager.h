#pragma once
// Asks the player to rate the game in the store. The top scene calls RequestAppReview once
// each time it comes back from a won race with the moment free (no unlock notice, no
// interstitial); every REVIEW_SHOW_INTERVAL-th call, counted in the saved configuration across
// game starts, starts the store's review flow and sets the counters back to 0. A failing flow
// says nothing.
//
// A scene object of the top scene named "AppReviewManager". The store's flow is its world's
// review provider, which the game's context chooses, and the counters are in the world's
// configuration (ConfigManager::Of); without them nothing is counted or shown.

#include "core/SingletonComponent.h"
#include "engine/tasks/Task.h"
#include "sdk/review/ReviewCard.h"
#include "sdk/review/ReviewProvider.h"

#include <functional>
#include <memory>

class ConfigManager;

class AppReviewManager : public SingletonComponent<AppReviewManager> {
public:
    static constexpr int REVIEW_SHOW_INTERVAL = 5;

    // The store's review flow the manager of `world` starts; none: no review is asked for.
    static std::shared_ptr<review_sdk::ReviewProvider>& ProviderOf(engine::World& world);

    void RequestAppReview();
    bool IsReviewTiming() const;
    // The store's review flow: request, then launch with what the request gave.
    engine::Task GetRewiew();

    // The desktop rating card's texts in the game's display language.
    static review_sdk::ReviewCardTexts CardTexts();

private:
    ConfigManager* Config() const;
};
