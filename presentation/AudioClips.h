#pragma once
// AudioClips: the resource paths of every music track and sound effect of the game. The
// sound generator (tools/sound-gen) writes a clip under each path at build time and
// AudioManager loads them; keeping the list in one header keeps both sides in step.
// Effects are named after their SoundType member, tracks after their BGMType member.

#include <array>
#include <string_view>

struct AudioClips {
    static constexpr std::string_view BGM_OPENING = "Sounds/BGM/Opening";
    static constexpr std::string_view BGM_TOP = "Sounds/BGM/Top";
    static constexpr std::string_view BGM_RACE = "Sounds/BGM/Race";
    // The rain loop the stage plays under a rain sky.
    static constexpr std::string_view AMBIENT_RAIN = "Sounds/Ambient/Rain";

    // Indexed by SoundType's stored number (CountDown_1 = 0 … LaunchBog = 15).
    static constexpr std::array<std::string_view, 16> SE = {
        "Sounds/SE/CountDown_1", "Sounds/SE/CountDown_2", "Sounds/SE/Select",
        "Sounds/SE/GoToRace",    "Sounds/SE/GetStar",     "Sounds/SE/RaceWin",
        "Sounds/SE/RaceLose",    "Sounds/SE/Register",    "Sounds/SE/ShiftPerfect",
        "Sounds/SE/GetReward",   "Sounds/SE/TireSlip",    "Sounds/SE/HitZombie",
        "Sounds/SE/ShiftCue",    "Sounds/SE/LaunchPerfect", "Sounds/SE/LaunchGood",
        "Sounds/SE/LaunchBog",
    };
    static constexpr std::array<std::string_view, 4> LOOPS = {BGM_OPENING, BGM_TOP, BGM_RACE, AMBIENT_RAIN};
};
