/*
 * Connects the race scene to the running game. GameRaceRecords gathers the record lists and the
 * callbacks a race uses, and RegisterGameRaceScene hands them to the scene as hooks, with a
 * built-in driver when one is asked for. ParseRaceSelection and SelectRace serve a race started
 * without the menus: the first splits and checks the text, the second writes the choice into the
 * game's records. The context is held by pointer or reference in the hooks, so it must outlive the
 * registered scene.
 */
#include "app/RaceLaunch.h"

#include "core/ConfigManager.h"

#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/scene/WallClock.h"
#include "game/GameContext.h"
#include "game/GameManager.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfo.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/RaceScene.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "vehicles/VehicleInfoListManager.h"

#include <cstdlib>

namespace {

std::optional<Difficulty> DifficultyFromName(const std::string& name) {
    // The match is exact, so "hard" finds nothing where "HARD" does.
    for (Difficulty d : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD, Difficulty::EXPERT})
        if (DifficultyName(d) == name) return d;
    return std::nullopt;
}

}  // namespace

RaceRecords GameRaceRecords(GameContext& context) {
    RaceRecords records;
    if (GameManager* game = context.Game()) {
        // These are borrowed pointers; the GameManager keeps ownership, so the records must not be
        // used after it is gone.
        records.playerVehicles = game->playerVehicleInfoListManager.get();
        records.enemyVehicles = game->EnemyVehicleInfoListManager.get();
        records.stages = game->stageInfoListManager.get();
        records.tutorial = game->TutorialManager.get();
    }
    // The callbacks copy this pointer and ask for the GameManager at each call, because it may be
    // missing by the time they run.
    GameContext* game = &context;
    records.changeSceneToTop = [game](bool isFade) {
        if (GameManager* root = game->Game()) root->ChangeSceneToTop(isFade);
    };
    // The pause dialog's Restart: a new race's gasoline from the wallet the menu shows (the
    // one in the save store when the race was started without the menu).
    records.spendRaceGasoline = [game](int gasoline) {
        GameManager* root = game->Game();
        if (!root) return false;
        PlayerInfo* shown = root->GetPlayerInfo();
        PlayerInfo stored(&engine::WallClock::Now);
        if (!shown) stored.LoadPlayerInfo();
        // Spending must go to the wallet on show when there is one; a second copy loaded from the
        // store would leave the shown amount out of date.
        PlayerInfo& wallet = shown ? *shown : stored;
        // An exact amount is enough: 10 in the wallet pays for 10. A refusal spends nothing, and
        // false tells the caller so.
        if (wallet.Stamina < gasoline) {
            root->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE), {});
            return false;
        }
        wallet.UseStamina(gasoline);  // saved at once
        return true;
    };
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    records.showDebugControls =
        debugBuild || (engine::Application::IsDevelopmentBuild() && std::getenv("DEADSHIFT_DEBUG_CONTROLS") != nullptr);
    // The ghost: the options' switch, and a run chosen to race against (a board's).
    const ConfigManager* config = context.Config();
    records.showGhost = config ? config->IsShowGhost : true;
    records.ghostRunFile = context.RaceGhostRunFile();
    records.restartRace = [game] {
        if (GameManager* root = game->Game()) root->ChangeSceneToRace(true);
    };
    return records;
}

bool ParseRaceSelection(const std::string& text, RaceLaunch& launch, std::string& why) {
    const std::size_t colon = text.find(':');
    // Both halves must have text. In "S_003:" the colon is at 5 and the size is 6, so 5 + 1 >= 6
    // refuses it; ":HARD" fails on colon == 0.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        why = "--race wants STAGE:DIFFICULTY, like S_003:HARD";
        return false;
    }
    launch.stageID = text.substr(0, colon);
    // Everything after the first colon is the difficulty, so a second colon ends up in that name
    // and makes it unknown. launch is already filled in when that check fails.
    launch.difficultyName = text.substr(colon + 1);
    if (!DifficultyFromName(launch.difficultyName)) {
        why = "unknown difficulty \"" + launch.difficultyName + "\" (EASY, NORMAL, HARD or EXPERT)";
        return false;
    }
    return true;
}

void RegisterGameRaceScene(GameContext& context, engine::Frontend& frontend, std::optional<RaceDriver::Skill> driver) {
    engine::World& world = context.World();
    RaceSceneHooks hooks;
    // A function rather than a ready value, so each call reads the game's records as they are
    // then.
    hooks.records = [&context] { return GameRaceRecords(context); };
    hooks.openResultDialog = [&world](const RaceResult& result, StageInfo& stage) {
        RaceResultDialogManager::Open(world, result, stage);
    };
    if (driver) {
        const RaceDriver::Skill skill = *driver;
        hooks.afterBuild = [&context, &frontend, skill](engine::World& w) {
            // The tutorial is the player's lesson: its prompts wait for the player's own taps.
            const RaceRecords records = GameRaceRecords(context);
            if (records.tutorial && records.tutorial->IsTutorialMode) return;
            // The driver's input events go in through the frontend's Inject instead of calling the
            // race directly.
            w.CreateGameObject("RaceDriver").AddComponent<RaceDriver>().Configure(
                skill, [&frontend](const engine::InputEvent& e) { frontend.Inject(e); });
        };
    }
    RegisterRaceScene(world.Scenes(), std::move(hooks));
}

bool SelectRace(GameContext& context, const RaceLaunch& launch, std::string& why) {
    GameManager* game = context.Game();
    if (!game || !game->stageInfoListManager || !game->playerVehicleInfoListManager || !game->TutorialManager) {
        why = "the game's records did not load";
        return false;
    }
    StageInfoListManager& stages = *game->stageInfoListManager;
    int stageIndex = -1;
    // The loop runs on after a match, so of two stages with the same ID the last one is taken.
    for (int i = 0; i < static_cast<int>(stages.StageInfoList.size()); ++i)
        if (stages.StageInfoList[i].ID == launch.stageID) stageIndex = i;
    if (stageIndex < 0) {
        why = "no stage \"" + launch.stageID + "\" in the stage list";
        return false;
    }
    VehicleInfoListManager& cars = *game->playerVehicleInfoListManager;
    // Without a vehicle ID the car used last stays selected.
    int carIndex = cars.GetLastUseVehicleIndex();
    if (!launch.vehicleID.empty()) {
        carIndex = -1;
        for (int i = 0; i < static_cast<int>(cars.VehicleInfoList.size()); ++i)
            if (cars.VehicleInfoList[i].ID == launch.vehicleID) carIndex = i;
        if (carIndex < 0) {
            why = "no player car \"" + launch.vehicleID + "\" in the vehicle list";
            return false;
        }
    }
    // Stage and car have both been found by now, so a failed lookup leaves the selection as it
    // was. SelectStage comes first because the next line sets the difficulty on the stage selected
    // last.
    stages.SelectStage(stageIndex);
    // The optional is dereferenced without a test, so launch must hold a difficulty name that
    // ParseRaceSelection accepted.
    stages.GetLastSelectStageInfo().SelectStageDifficulty(*DifficultyFromName(launch.difficultyName));
    cars.SelectLastUseVehicle(carIndex);
    // With tutorial mode left on, the built-in driver would not be added to the race.
    game->TutorialManager->IsTutorialMode = false;
    return true;
}
