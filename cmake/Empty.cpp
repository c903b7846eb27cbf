// Keeps the game library valid while a folder has no source yet.
