#pragma once
// The game's services for one world, in one place: the game's records (the root, GameManager,
// which the boot makes), the web client and the service it talks to, advertising, the store's
// review flow and the audio. The world owns it: the executable sets up its world's context
// once, and each test's fresh world comes with a fresh one, so nothing is put back after a
// test. Scene code never finds a service by itself but is handed it: the menu's screens
// through menu:: (screens/Common/MenuServices.h) and their world's context, the race through
// its RaceRecords, which the executable fills from the context.
//
// Nothing here is process-wide: the context hands its world's managers what they need
// (DBDataManager's service settings, AppReviewManager's review flow), and a second world has
// its own. Choose the services before Boot(); each setter may be called again later, and null
// puts the stand-in back (requests fail as with no network, no adverts, no review flow).
//
//     engine::World world(clock);
//     GameContext& context = GameContext::Of(world);
//     context.UseWebService(std::make_shared<DBDataWebServiceClient>(world));
//     GameManager& game = context.Boot();

#include "online/DBDataManager.h"

#include <filesystem>
#include <memory>

namespace engine {
class World;
}
namespace review_sdk {
class ReviewProvider;
}
class AdvertisingClient;
class AudioManager;
class ConfigManager;
class GameManager;
class WebServiceClient;

class GameContext {
public:
    // The context of `world`, made with the stand-ins on the first ask; it goes with the world.
    static GameContext& Of(engine::World& world);

    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // ---- the services, chosen before the boot
    void UseWebService(std::shared_ptr<WebServiceClient> client);
    void UseAdvertising(std::shared_ptr<AdvertisingClient> client);
    void UseReview(std::shared_ptr<review_sdk::ReviewProvider> provider);
    // Where the web client's requests go; read when the boot makes the client.
    void UseWebAddress(DBDataManager::ServiceSettings settings);

    // The boot: makes the game's persistent objects (audio, fader, web client, root) and runs
    // the root's Init (catalogues, configuration, language); the root.
    GameManager& Boot();

    // ---- what it hands out
    engine::World& World() const { return world; }
    // The root, nullptr before the boot.
    GameManager* Game() const;
    // The root's configuration, nullptr before the boot.
    ConfigManager* Config() const;
    // The world's sound manager, nullptr when it has none.
    AudioManager* Audio() const;
    // The web client, nullptr before the boot.
    DBDataManager* Web() const;
    WebServiceClient& WebService() const;
    AdvertisingClient& Advertising() const;

    // ---- the races' ghost
    // The run file the next races show as their ghost (one downloaded from a board: "race this
    // ghost"), when it is a run of the race; empty (the default) for the player's own best run.
    void RaceGhostFrom(std::filesystem::path runFile) { raceGhostRunFile = std::move(runFile); }
    const std::filesystem::path& RaceGhostRunFile() const { return raceGhostRunFile; }

private:
    explicit GameContext(engine::World& world);

    engine::World& world;
    std::shared_ptr<WebServiceClient> webService;
    std::shared_ptr<AdvertisingClient> advertising;
    std::filesystem::path raceGhostRunFile;
};
