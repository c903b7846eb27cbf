#pragma once
// The race as the game binary wires it: the race scene registered with the game's records
// (GameManager's catalogues and tutorial tracker, its way back to the top scene) and the
// result dialog, and the development shortcut `deadshift --race S_003:HARD [--vehicle ID]
// [--driver perfect|good|early|late]`, which selects the stage, difficulty and car through
// the game's own records, saved as the menus would, starts the race scene and lets the
// built-in driver press the race's buttons.

#include "race/RaceDriver.h"
#include "race/RaceRecords.h"

#include <optional>
#include <string>

namespace engine {
class Frontend;
class World;
}  // namespace engine
class GameContext;

struct RaceLaunch {
    std::string stageID;                    // "S_003"
    std::string difficultyName;             // "HARD"
    std::string vehicleID;                  // empty: the car last used
    std::optional<RaceDriver::Skill> driver;  // none: the player drives
};

// "S_003:HARD" → stage and difficulty; false (with the reason) when the text is not of that form.
bool ParseRaceSelection(const std::string& text, RaceLaunch& launch, std::string& why);

// The game's records as the race scenes read them, a view of the game's context: GameManager's
// catalogues, tutorial tracker and configuration, the sound manager, and the way back to the
// top scene (empty before the boot).
RaceRecords GameRaceRecords(GameContext& context);

// Registers "RaceScene" in the context's world with the game's records; with a driver, every
// race but the tutorial gets one.
void RegisterGameRaceScene(GameContext& context, engine::Frontend& frontend, std::optional<RaceDriver::Skill> driver);

// Selects the launch's stage, difficulty and car in the game's records (after the boot) and
// saves them; false with the reason when one is not in the catalogues.
bool SelectRace(GameContext& context, const RaceLaunch& launch, std::string& why);
