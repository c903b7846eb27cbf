#pragma once
// SDL's own messages (its warnings about drivers, hints and failed calls) go to the game's
// log, as lines of the area "sdl", at the level SDL gives them; without this they would go
// to standard error past the log's format, level and sink. Whoever starts a part of SDL
// (the display, the audio device) calls Route() first; calling it again changes nothing.

namespace engine {

class SdlLog {
public:
    static void Route();
};

}  // namespace engine
