#pragma once
// Breaks a text into the lines a Text widget draws: at every line feed, and, when a width is
// given, wherever the next word would run past it. Words are split at spaces. Chinese and
// Japanese (which have no spaces) may break between any two characters, except that closing
// punctuation, small kana and the long-vowel mark never start a line and opening brackets
// never end one; Korean, written with spaces, wraps between words like Latin and Cyrillic. A
// word longer than the width is split between characters rather than overflowing, and the
// line it was split on says so (a fitting check counts that as a cut word).

#include "engine/text/FontLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;  // UTF-8, no line feed
    int width = 0;     // pixels at the layout's size
    bool splitInsideWord = false;  // the line ends inside a word too wide for the width
};

// maxWidth <= 0 wraps only at line feeds.
std::vector<TextLine> LayoutText(const FontLibrary& fonts, std::string_view utf8, int pixelSize, FontFace face,
                                 bool bold, float maxWidth);

}  // namespace engine
