#pragma once
// Registers the game layer's scene components by name for scene files and templates
// ("GameManager"). Call once at start-up, after the core's (safe to repeat).

void RegisterGameComponents();
