#pragma once
// FontEngine: the glyph rasteriser's calls in the engine's own types, private to engine/text.
// FontLibrary keeps the choice of file, face and size and its caches; it reaches the
// rasteriser only through these calls. engine/text/SdlFontEngine.cpp is the one implementation
// (SDL_ttf), together with BlockCachedFile's file reads and streams. A font is a `FontHandle`,
// owned by whoever opened it and closed through Close. Main thread only.

#include "engine/render/PixelBuffer.h"

#include <optional>
#include <string>

namespace engine {

class BlockCachedFile;

using FontHandle = void*;

class FontEngine {
public:
    // False, with the reason, when the rasteriser cannot start.
    static bool Start(std::string* error);
    // Stops it, when it was started.
    static void Stop();

    // The face of a font collection at the pixel size, light hinting; read through the cached
    // file's own stream when there is one, else from the file at path. Null (and why) when it
    // cannot be opened.
    static FontHandle Open(BlockCachedFile* cached, const std::string& path, int pixelSize, long face,
                           std::string* error);
    static void Close(FontHandle font);
    // False (and why) when the font cannot take the size.
    static bool SetSize(FontHandle font, int pixelSize, std::string* error);

    static bool HasGlyph(FontHandle font, char32_t codepoint);
    // Width of one line of UTF-8 text in pixels; 0 when it cannot be measured.
    static int Width(FontHandle font, const std::string& utf8);
    static int LineSkip(FontHandle font);
    // One line drawn white with alpha coverage; nothing when it cannot be drawn.
    static std::optional<PixelBuffer> RenderWhite(FontHandle font, const std::string& utf8);
};

}  // namespace engine
