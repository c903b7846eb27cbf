#pragma once
// What the race scene reads and writes of the game's records: the player's and the
// opponents' vehicle catalogues, the stage catalogue with the selection and progress, the
// tutorial's state, and the way back to the top scene. The scene's set-up fills it from
// the game's root singleton; tests fill it with records of their own.

#include <filesystem>
#include <functional>

class StageInfoListManager;
class TutorialManager;
class VehicleInfoListManager;

struct RaceRecords {
    VehicleInfoListManager* playerVehicles = nullptr;
    VehicleInfoListManager* enemyVehicles = nullptr;
    StageInfoListManager* stages = nullptr;
    TutorialManager* tutorial = nullptr;
    // Leaves the race for the top scene (with the one-second fades when isFade).
    std::function<void(bool isFade)> changeSceneToTop;
    // Takes the gasoline of a new race from the wallet and saves it; when the tank is short it
    // tells the player so (the usual message) and takes nothing. Absent: no race can be
    // started from the race itself.
    std::function<bool(int gasoline)> spendRaceGasoline;
    // Starts the selected race again (the race scene loaded anew, with the fade).
    std::function<void()> restartRace;
    // The race's DEBUG button is shown: a Debug build, or a development build asked for it.
    bool showDebugControls = false;
    // The player's start from the line is judged: the car's launch band is measured and shown
    // through the count-down and the start judged at GO. A replay of a run, which only needs
    // the race's physics (the judgement changes nothing on the car), leaves it out: measuring
    // the band costs more than replaying the rest of the race.
    bool judgeLaunch = true;
    // A ghost races beside the player (the options' switch): the run in ghostRunFile (one
    // downloaded from a board) when it is of this stage and difficulty, else the player's own
    // best run of them, when there is one.
    bool showGhost = false;
    std::filesystem::path ghostRunFile;

    bool Complete() const { return playerVehicles && enemyVehicles && stages && tutorial; }
};
