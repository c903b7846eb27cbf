#pragma once
// Where a race car is in its race: waiting at the start line on the brake, racing, or past
// the finish line and coasting. Held by the player's and the opponent's controllers and
// switched by the race scene.

enum class VehicleRunningMode {
    BEFORE = 0,
    DURING = 1,
    AFTER = 2,
};
