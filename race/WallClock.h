#pragma once
// The race's wall clock: seconds that run on while the game's time scale holds the race
// still (the tutorial's pauses), for the gun's attack interval and the zombie-contact
// brake. Read from the world's clock, whose time source a fast headless run advances frame
// by frame, so nothing here ever reads the operating system's clock.

#include "engine/scene/World.h"

inline double WallClockSeconds(const engine::World& world) { return world.GetClock().RealTime(); }
