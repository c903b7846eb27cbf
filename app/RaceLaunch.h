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

struct RaceLaunch {
    std::string stageID;                    // "S_003"
    std::string difficultyName;             // "HARD"
    std::string vehicleID;                  // empty: the car last used
    std::optional<RaceDriver::Skill> driver;  // none: the player drives
};

// "S_003:HARD" → stage and difficulty; false (with the reason) when the text is not of that form.
bool ParseRaceSelection(const std::string& text, RaceLaunch& launch, std::string& why);

// The game's records as the race scenes read them: GameManager's catalogues and tutorial
// tracker and its way back to the top scene (empty before the boot).
RaceRecords GameRaceRecords();

// Registers "RaceScene" with the game's records; with a driver, every race but the tutorial
// gets one.
void RegisterGameRaceScene(engine::World& world, engine::Frontend& frontend, std::optional<RaceDriver::Skill> driver);

// Selects the launch's stage, difficulty and car in the game's records (after the boot) and
// saves them; false with the reason when one is not in the catalogues.
bool SelectRace(const RaceLaunch& launch, std::string& why);
