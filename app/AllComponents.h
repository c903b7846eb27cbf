#pragma once
// The one place that registers every component type of the game by name, for templates and
// scene files: the engine's, the vehicle physics package's, and each game folder's. The game
// binary, the resource check and the tests that build shipped templates call it once at
// start-up (safe to repeat). A new folder's registration function is added here and nowhere
// else.

void RegisterAllComponents();
