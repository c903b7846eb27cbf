#include "game/GameRoot.h"

#include "core/FadeManager.h"
#include "core/FadeRectangle.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/GameManager.h"
#include "online/DBDataManager.h"
#include "core/ConfigManager.h"
#include "presentation/AudioManager.h"

#include <stdexcept>

GameManager& CreateGameRoot(engine::World& world) {
    AudioManager::Ensure(world);

    engine::GameObject& fader = world.CreateGameObject("FadeManager");
    // The player's screens carry no development overlay.
    fader.AddComponent<FadeManager>().DebugMode = false;
    fader.AddComponent<FadeRectangle>();

    // The web client exists before the boot, which may ask it for a user ID at once.
    DBDataManager& web = world.CreateGameObject("DBDataManager").AddComponent<DBDataManager>();

    world.CreateGameObject("GameManager").AddComponent<GameManager>();
    GameManager* game = GameManager::In(world);
    if (!game) throw std::logic_error("the game root has no GameManager");
    const engine::Handle<GameManager> root(game);
    // A backup upload sends the player's user ID as the configuration holds it at that moment.
    web.SetCurrentUserIDSource([root] {
        return root && root->ConfigManager ? root->ConfigManager->UserID : std::string();
    });
    // Every request that acts for the player proves it with the device's secret.
    web.SetDeviceSecretSource([root] {
        return root && root->ConfigManager ? root->ConfigManager->DeviceSecret : std::string();
    });
    web.SetMovedAwayHandler([root] {
        if (root) root->SaveMovedAway();
    });
    return *game;
}
