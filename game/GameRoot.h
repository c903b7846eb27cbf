#pragma once
// The game's persistent objects, made once by the boot before the first scene loads: the audio
// manager with its music and effect sources, the scene fader with its rectangle, the web client
// (DBDataManager), and last the
// root singleton GameManager, whose first access runs the boot (catalogues, configuration,
// language, boot count). All of them survive every scene change; copies a scene brings along
// remove themselves.
//
// Opens the audio device when it is not open yet (the dummy driver headless); without one the
// game runs silent and says so once.

namespace engine {
class World;
}

class GameManager;

// Creates the objects in `world` and runs the boot; returns the root singleton.
GameManager& CreateGameRoot(engine::World& world);
