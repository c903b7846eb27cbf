#pragma once
// Breaks a text into the lines a Text widget draws: at every line feed, and, when a width is
// given, wherever the next word would run past it. Words are split at spaces; CJK text
// (which has no spaces) may break between any two characters; a word longer than the width
// is split between characters rather than overflowing.

#include "engine/text/FontLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;  // UTF-8, no line feed
    int width = 0;     // pixels at the layout's size
};

// maxWidth <= 0 wraps only at line feeds.
std::vector<TextLine> LayoutText(const FontLibrary& fonts, std::string_view utf8, int pixelSize, FontFace face,
                                 bool bold, float maxWidth);

}  // namespace engine
