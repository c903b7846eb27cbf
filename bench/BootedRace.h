// The game booted in an offscreen world as the race benchmarks need it: every component
// registered, the race scene driven by the built-in perfect driver, English texts, and a race
// selected (for example "S_001:EASY") as `--race` selects one. The race scene is not loaded yet.
// A benchmark using it includes these app/ and game/ headers itself too: the layers it links
// are read from its own includes.
#pragma once

#include "OffscreenWorld.h"
#include "app/AllComponents.h"
#include "app/RaceLaunch.h"
#include "core/TextManager.h"
#include "game/GameContext.h"
#include "race/RaceScene.h"

#include <string>

inline void BootWithRaceSelected(OffscreenWorld& stage, const std::string& selection) {
    RegisterAllComponents();
    GameContext& context = GameContext::Of(stage.World());
    RegisterGameRaceScene(context, stage.Frontend(), RaceDriver::Skill::PERFECT);
    context.Boot();
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    RaceLaunch launch;
    std::string why;
    ParseRaceSelection(selection, launch, why);
    SelectRace(context, launch, why);
}
