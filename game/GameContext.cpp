/*
 * Keeps one GameContext per world in the world's local storage and routes the chosen services to
 * where they are read. The web service and advertising clients are held here, while the review
 * provider and web settings go into the world's slots of AppReviewManager and DBDataManager. The
 * game, audio and web managers are searched for on each ask, so no pointer to them is cached.
 */
#include "game/GameContext.h"

#include "ads/AppReviewManager.h"
#include "engine/scene/World.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"
#include "game/NoAdvertisingClient.h"
#include "game/NoWebServiceClient.h"
#include "presentation/AudioManager.h"
#include "sdk/review/ReviewProvider.h"

namespace {

struct Owned {
    std::unique_ptr<GameContext> context;
};

// A lookup that stays quiet when the object is not there (before the boot).
template <typename T>
T* Find(engine::World& world) {
    return world.FindObjectOfType<T>() ? T::In(world) : nullptr;
}

}  // namespace

GameContext::GameContext(engine::World& world)
    : world(world), webService(std::make_shared<NoWebServiceClient>()),
      advertising(std::make_shared<NoAdvertisingClient>()) {}

GameContext::~GameContext() = default;

GameContext& GameContext::Of(engine::World& world) {
    std::unique_ptr<GameContext>& owned = world.Local<Owned>().context;
    // The constructor is private, so std::make_unique could not call it.
    if (!owned) owned.reset(new GameContext(world));
    return *owned;
}

void GameContext::UseWebService(std::shared_ptr<WebServiceClient> client) {
    // Never left null, because WebService() dereferences it unchecked.
    webService = client ? std::move(client) : std::make_shared<NoWebServiceClient>();
}

void GameContext::UseAdvertising(std::shared_ptr<AdvertisingClient> client) {
    advertising = client ? std::move(client) : std::make_shared<NoAdvertisingClient>();
}

void GameContext::UseReview(std::shared_ptr<review_sdk::ReviewProvider> provider) {
    AppReviewManager::ProviderOf(world) = std::move(provider);
}

void GameContext::UseWebAddress(DBDataManager::ServiceSettings settings) {
    DBDataManager::Settings(world) = std::move(settings);
}

GameManager& GameContext::Boot() { return CreateGameRoot(world); }

GameManager* GameContext::Game() const { return Find<GameManager>(world); }

ConfigManager* GameContext::Config() const {
    GameManager* game = Game();
    // Null also while the root exists but has not made its configuration yet.
    return game ? game->ConfigManager.get() : nullptr;
}

AudioManager* GameContext::Audio() const { return Find<AudioManager>(world); }

DBDataManager* GameContext::Web() const { return Find<DBDataManager>(world); }

// The reference holds only until UseWebService replaces the client, unless another owner keeps it
// alive.
WebServiceClient& GameContext::WebService() const { return *webService; }

AdvertisingClient& GameContext::Advertising() const { return *advertising; }
