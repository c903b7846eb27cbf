/*
 * Counts review requests in the saved configuration and, once enough have come, runs the store's
 * review flow as a task. RequestAppReview counts first, then tests, then resets and starts
 * GetRewiew, which waits for two provider callbacks in turn. The provider is kept in the world's
 * own local storage, so each world has its own.
 */
#include "ads/AppReviewManager.h"

#include "core/ConfigManager.h"
#include "core/TextManager.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"

std::shared_ptr<review_sdk::ReviewProvider>& AppReviewManager::ProviderOf(engine::World& world) {
    struct Chosen {
        std::shared_ptr<review_sdk::ReviewProvider> provider;
    };
    return world.Local<Chosen>().provider;
}

ConfigManager* AppReviewManager::Config() const { return ConfigManager::Of(GetWorld()); }

bool AppReviewManager::IsReviewTiming() const {
    const ConfigManager* config = Config();
    // The count is raised before this test, so with an interval of 5 a count of 4 fails and 5
    // passes.
    return config && config->RequestCount > REVIEW_SHOW_INTERVAL - 1;
}

void AppReviewManager::RequestAppReview() {
    ConfigManager* config = Config();
    if (!config) return;
    config->IncRequestCount();
    if (!IsReviewTiming()) return;
    // The counters go back before the flow starts, so a flow that fails also waits a full interval
    // for its next turn.
    config->ResetBootCount();
    config->ResetRequestCount();
    StartTask(GetRewiew(), "GetRewiew");
}

engine::Task AppReviewManager::GetRewiew() {
    std::shared_ptr<review_sdk::ReviewProvider> provider = ProviderOf(GetWorld());
    if (!provider) co_return;
    // Shared with the provider's callbacks, which may outlive this task.
    struct Flow {
        bool requested = false, ok = false, launched = false;
        review_sdk::ReviewInfo info;
    };
    auto flow = std::make_shared<Flow>();
    provider->RequestReviewFlow([flow](bool ok, const review_sdk::ReviewInfo& info) {
        flow->requested = true;
        flow->ok = ok;
        flow->info = info;
    });
    auto requested = engine::WaitUntil([flow] { return flow->requested; });
    co_await requested;
    if (!flow->ok) co_return;  // a failed request ends quietly
    // The launch needs the info the request delivered, so it must come after the wait and the ok
    // test.
    provider->LaunchReviewFlow(flow->info, [flow] { flow->launched = true; });
    auto launched = engine::WaitUntil([flow] { return flow->launched; });
    co_await launched;
}

review_sdk::ReviewCardTexts AppReviewManager::CardTexts() {
    using Key = TextManager::KEY;
    return {TextManager::Get(Key::CAPTION_REVIEW_TITLE), TextManager::Get(Key::CAPTION_REVIEW_DESCRIPTION),
            TextManager::Get(Key::CAPTION_REVIEW_NOT_NOW)};
}
