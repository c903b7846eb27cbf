#pragma once
// A text on the canvas: a UTF-8 string with line feeds, a size in canvas units, a colour,
// an alignment inside its rectangle, and wrapping at the rectangle's width. Drawn line by
// line from the text cache, in the font face the game chose for its language unless the
// widget names one. The layout is kept until the text, size or width changes.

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
    float lineSpacing = 1.0f;  // multiple of the font's line height
    std::optional<FontFace> face;  // none: the font library's default face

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
        bool bold = false;
        int face = 0;
        float width = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey cachedKey;
    std::vector<TextLine> lines;
    bool haveLayout = false;
};

}  // namespace engine
