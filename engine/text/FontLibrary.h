#pragma once
// The game's typeface: Noto Sans CJK, found through fontconfig, which covers Latin,
// Cyrillic, kana, kanji, hangul and both Chinese scripts. The collection holds one face per
// CJK region (the same characters drawn in each region's forms); the game picks the face of
// its display language. One font is opened per face and weight, the first time a text asks
// for it, and set to each pixel size as texts ask for them (the collection's faces are big:
// a face for every size would cost megabytes each); a language change simply opens the new
// language's face next to the others.
//
// One library serves the process: reach it through Shared(); Reset() closes every font
// (tests, shutdown). Everything here runs on the main thread.

#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BlockCachedFile;

// Face index inside the collection file.
enum class FontFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

class FontLibrary {
public:
    static FontLibrary& Shared();
    static void Reset();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (and a reason) when no usable font was found; text then draws nothing.
    bool Available() const { return !regularFile.empty(); }
    const std::string& Problem() const { return problem; }
    const std::string& FontFile(bool bold = false) const { return bold && !boldFile.empty() ? boldFile : regularFile; }

    // The face every text uses unless it names one; the game sets it from its language.
    void SetDefaultFace(FontFace face) { defaultFace = face; }
    FontFace DefaultFace() const { return defaultFace; }

    bool HasGlyph(char32_t codepoint, FontFace face) const;
    // The characters of a UTF-8 text the face cannot draw (controls and line feeds excepted),
    // each once, in order of first appearance. Broken UTF-8 reports U+FFFD.
    std::vector<char32_t> MissingGlyphs(std::string_view utf8, FontFace face) const;

    // Width of one line in pixels, and the distance between lines.
    int MeasureWidth(std::string_view utf8, int pixelSize, FontFace face, bool bold = false) const;
    // Bytes of text measured so far: what laying out a text cost, for its tests.
    std::size_t MeasuredBytes() const { return measuredBytes; }
    int LineHeight(int pixelSize, FontFace face, bool bold = false) const;
    // One line drawn white with alpha coverage (tint it when drawing); empty for "".
    PixelBuffer RenderLine(std::string_view utf8, int pixelSize, FontFace face, bool bold = false) const;

    // How many fonts are open (one per face and weight asked for; tests).
    int OpenFontCount() const { return static_cast<int>(fonts.size()); }

private:
    // The face and weight's font set to the size (a FontHandle), owned by the library.
    void* Font(int pixelSize, FontFace face, bool bold) const;

    std::string regularFile;
    std::string boldFile;
    std::string problem;
    FontFace defaultFace = FontFace::Japanese;
    bool fontconfigStarted = false;
    struct OpenFont {
        void* font = nullptr;  // the font engine's FontHandle, null when it could not be opened
        int pixelSize = 0;     // the size it is set to now
    };
    // Opened on first use; a font's size is part of its state, not of what it draws.
    mutable std::map<std::pair<int, bool>, OpenFont> fonts;
    // Each weight's file, read through a cache of its recent blocks: the glyphs loaded again
    // after a size switch emptied the font's own cache come from memory, not from seeks and
    // reads of the file. Null where it could not be opened (the font then reads the file).
    mutable std::map<bool, std::unique_ptr<BlockCachedFile>> files;
    mutable std::size_t measuredBytes = 0;
};

}  // namespace engine
