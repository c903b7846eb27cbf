#pragma once
// A text on the canvas: a UTF-8 string with line feeds, a size in canvas units, a colour,
// an alignment inside its rectangle, and wrapping at the rectangle's width. Drawn line by
// line from the text cache, in the font face the game chose for its language unless the
// widget names one. The layout is kept until the text, size or rectangle changes.
//
// Best fit: a text whose translation runs longer than its box shrinks its font, one size at a
// time, from fontSize down to the floor minFontSize its template sets, until every line stays
// inside the rectangle and no word is cut between its letters. Fits() says whether the text
// as drawn stays in its box (the fitting check of the screens asks every text).

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Text : public Graphic {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    std::string text;
    int fontSize = 28;  // canvas units
    bool bold = false;
    Horizontal alignment = Horizontal::Center;
    Vertical verticalAlignment = Vertical::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height, [0, MAX_LINE_SPACING]
    static constexpr float MAX_LINE_SPACING = 10.0f;
    std::optional<FontFace> face;  // none: the font library's default face
    bool bestFit = false;
    int minFontSize = 12;  // canvas units, the smallest size best fit may choose

    // The size the text is drawn at: fontSize, or with best fit the largest size from
    // fontSize down to minFontSize at which it fits (minFontSize when none does).
    int DrawnFontSize();
    // True when the text as drawn stays inside its rectangle: its lines within the height (the
    // last line counted by its em box, without the font's leading),
    // none wider than the width, no word split between letters.
    bool Fits();

    Text() { raycastTarget = false; }

    // The laid-out lines (wrapping at the current width).
    const std::vector<TextLine>& Lines();
    // Height the whole text needs at the current width (layout groups, scroll content).
    float PreferredHeight();
    float PreferredWidth();

    void Draw(UiDrawContext& context) override;
    void ReadFields(FieldReader& fields) override;

private:
    struct LayoutKey {
        std::string text;
        int size = 0;
        int minSize = 0;
        bool bestFit = false;
        bool bold = false;
        int face = 0;
        float width = 0;
        float height = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    void UpdateLayout();
    bool LinesFit(const std::vector<TextLine>& laid, int size, float width, float height) const;
    LayoutKey cachedKey;
    std::vector<TextLine> lines;
    int drawnSize = 0;
    bool fits = true;
    bool haveLayout = false;
};

}  // namespace engine
