/*
 * Ties the names written in the templates and the name of the menu scene to the C++ types and the
 * file behind them. The two functions are independent of each other: one fills the static
 * component registry, the other the scene registry it is handed. Neither creates an object.
 */
#include "screens/Registration/ScreenComponents.h"

#include "core/CO.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "game/GameManager.h"
#include "presentation/PlayerInfoHeader.h"
#include "screens/CloudBackup/CloudBackupDialogManager.h"
#include "screens/Credits/CreditDialogManager.h"
#include "screens/Option/OptionDialogManager.h"
#include "screens/Present/PresentItemDialogManager.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "screens/Garage/GarageDialogManager.h"
#include "screens/Quest/QuestDialogManager.h"
#include "screens/Story/StoryDialogManager.h"
#include "screens/TopScene/TopSceneManager.h"
#include "screens/Leaderboard/LeaderboardDialogManager.h"
#include "screens/VersionUp/VersionUpDialogManager.h"

// The strings are data shared with the templates: renaming a class leaves them alone, and changing
// one here means changing each template that uses it. A new screen component needs its line here
// before a template can name it.
void RegisterScreenComponents() {
    // The one entry whose name differs from its class: templates say "PlayerInfo" for
    // PlayerInfoHeader.
    engine::ComponentRegistry::Register<PlayerInfoHeader>("PlayerInfo");
    engine::ComponentRegistry::Register<CreditDialogManager>("CreditDialogManager");
    engine::ComponentRegistry::Register<OptionDialogManager>("OptionDialogManager");
    engine::ComponentRegistry::Register<RaceResultDialogManager>("RaceResultDialogManager");
    engine::ComponentRegistry::Register<StoryDialogManager>("StoryDialogManager");
    engine::ComponentRegistry::Register<TopSceneManager>("TopSceneManager");
    engine::ComponentRegistry::Register<GarageDialogManager>("GarageDialogManager");
    engine::ComponentRegistry::Register<QuestDialogManager>("QuestDialogManager");
    engine::ComponentRegistry::Register<PresentItemDialogManager>("PresentItemDialogManager");
    engine::ComponentRegistry::Register<VersionUpDialogManager>("VersionUpDialogManager");
    engine::ComponentRegistry::Register<CloudBackupDialogManager>("CloudBackupDialogManager");
    engine::ComponentRegistry::Register<LeaderboardDialogManager>("LeaderboardDialogManager");
}

// The scene is registered by file, and TopSceneManager owns the path, so the scene's name and its
// file can change separately.
void RegisterTopScene(engine::SceneRegistry& scenes) {
    scenes.RegisterFile(CO::TOP_SCENE_NAME, TopSceneManager::SCENE_FILE);
}
