/*
 * A string is turned into measured lines at one font size, and each line is drawn as a textured
 * rectangle. The accessors and Draw go through UpdateLayout, which redoes the work only when its
 * key differs from the last one, so asking repeatedly costs a comparison. With best fit on,
 * UpdateLayout tries smaller sizes and LinesFit judges each. The size, lines and fit result are
 * stored together and belong to the same pass.
 */
#include "engine/ui/Text.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// Half a unit of slack: sizes are in whole pixels, rectangles in canvas units.
constexpr float FIT_SLACK = 0.5f;
}  // namespace

// Two lines at size 20 with a line height of 30 need 30 + 20 = 50 units, not 60, and the slack
// lets them pass in a box 49.5 high. Width is checked line by line, and a word cut between letters
// fails even when its pieces are narrow enough.
bool Text::LinesFit(const std::vector<TextLine>& laid, int size, float width, float height) const {
    const FontLibrary& fonts = FontLibrary::Shared();
    const float lineHeight = fonts.LineHeight(size, face.value_or(fonts.DefaultFace()), bold) * lineSpacing;
    // The font's line height carries leading above and below the letters; the last line
    // needs only its em box (a size-42 number fits a 48-unit box).
    const float needed = laid.empty() ? 0.0f : (laid.size() - 1) * lineHeight + static_cast<float>(size);
    if (needed > height + FIT_SLACK) return false;
    for (const TextLine& line : laid)
        if (line.splitInsideWord || line.width > width + FIT_SLACK) return false;
    return true;
}

void Text::UpdateLayout() {
    const FontLibrary& fonts = FontLibrary::Shared();
    // The key holds the resolved face, so a change of the library's default also triggers a new
    // layout for texts that name none.
    const FontFace f = face.value_or(fonts.DefaultFace());
    RectTransform* rt = Rect();
    const Vector2 box = rt ? rt->Size() : Vector2{};
    const float wrapWidth = wrap ? box.x : 0.0f;
    LayoutKey key{text, fontSize, minFontSize, bestFit, bold, static_cast<int>(f), box.x, box.y};
    if (haveLayout && key == cachedKey) return;
    auto layoutAt = [&](int size) { return LayoutText(fonts, text, size, f, bold, wrapWidth); };
    drawnSize = fontSize;
    lines = layoutAt(fontSize);
    // Without a rectangle there is nothing to overflow, so the text counts as fitting and best fit
    // is skipped.
    fits = rt == nullptr || LinesFit(lines, fontSize, box.x, box.y);
    // The clamp matters when minFontSize was left at 12 and fontSize is 10: the floor becomes 10,
    // the search range is empty, and the text stays at 10.
    if (bestFit && !fits && rt != nullptr) {
        // The largest size that fits, searched by halves between the floor and fontSize.
        const int floor = std::clamp(minFontSize, 1, fontSize);
        // fontSize itself has just failed, so the search starts one below it. With floor 12,
        // fontSize 28 and 17 the largest fit, it tries 19 (no), 15 (yes), 17 (yes), 18 (no) and
        // keeps 17. Halving relies on every size above a failing one failing too. Sizes start at
        // 1, so best = 0 means none fitted.
        int low = floor, high = fontSize - 1, best = 0;
        std::vector<TextLine> bestLines;
        while (low <= high) {
            const int mid = (low + high) / 2;
            std::vector<TextLine> laid = layoutAt(mid);
            if (LinesFit(laid, mid, box.x, box.y)) {
                best = mid;
                bestLines = std::move(laid);
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (best > 0) {
            drawnSize = best;
            lines = std::move(bestLines);
            fits = true;
        } else {
            // fits keeps the false from the first attempt, so Fits() reports the overflow even
            // though the text is drawn at the floor size.
            drawnSize = floor;
            lines = layoutAt(floor);
        }
    }
    cachedKey = std::move(key);
    haveLayout = true;
}

// The reference is to the stored lines, whose contents are replaced when a later call lays the
// text out again.
const std::vector<TextLine>& Text::Lines() {
    UpdateLayout();
    return lines;
}

int Text::DrawnFontSize() {
    UpdateLayout();
    return drawnSize;
}

bool Text::Fits() {
    UpdateLayout();
    return fits;
}

// Counts a full line height for the last line too, unlike LinesFit: two lines of height 30 at
// spacing 1 prefer 60 units. It measures at the drawn size, so best fit lowers the result.
float Text::PreferredHeight() {
    const FontLibrary& fonts = FontLibrary::Shared();
    const int size = DrawnFontSize();
    const int lineHeight = fonts.LineHeight(size, face.value_or(fonts.DefaultFace()), bold);
    return static_cast<float>(Lines().size()) * lineHeight * lineSpacing;
}

// Takes the widest line after wrapping, so with wrap on it reflects the current rectangle and not
// the unbroken string.
float Text::PreferredWidth() {
    int widest = 0;
    for (const TextLine& line : Lines()) widest = std::max(widest, line.width);
    return static_cast<float>(widest);
}

void Text::Draw(UiDrawContext& ctx) {
    RectTransform* rt = Rect();
    if (rt == nullptr || text.empty()) {
        return;
    }
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0.0f) {
        return;
    }
    const FontLibrary& fonts = FontLibrary::Shared();
    const FontFace f = face.value_or(fonts.DefaultFace());
    const auto& laid = Lines();
    // Reading the member directly is right only because Lines() has just brought the layout up to
    // date.
    const int size = drawnSize;
    const float lineHeight = fonts.LineHeight(size, f, bold) * lineSpacing;
    const RectF r = rt->LocalRect();
    // The block is placed by whole line heights. One taller than its rectangle spills over by its
    // alignment: 60 units centred in 48 start 6 above the top, while Top spills only downwards.
    const float total = lineHeight * laid.size();
    float y = verticalAlignment == Vertical::Top      ? r.y
              : verticalAlignment == Vertical::Bottom ? r.y + r.h - total
                                                      : r.y + (r.h - total) * 0.5f;
    const Affine2D m = rt->LocalToCanvas();
    const Color alphaOnly{1.0f, 1.0f, 1.0f, tint.a};  // the colour is in the line's texture
    for (const TextLine& line : laid) {
        const auto texture = ctx.texts.Line(ctx.renderer, line.text, size, f, bold, tint);
        // A line that yields no texture draws nothing, but y still advances below, so it keeps its
        // place in the block.
        if (texture) {
            const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
            const float x = alignment == Horizontal::Left    ? r.x
                            : alignment == Horizontal::Right ? r.x + r.w - w
                                                             : r.x + (r.w - w) * 0.5f;
            // Centres the texture in its line's slot, so extra spacing is split above and below: a
            // texture 40 high in a slot of 60 starts 10 down.
            const float ly = y + (lineHeight - h) * 0.5f;
            // Two opposite corners describe the rectangle while its sides stay parallel to the
            // axes. Otherwise all four corners are transformed and drawn as two triangles sharing
            // the diagonal from corner 0 to corner 2.
            if (m.IsAxisAligned()) {
                const Vector2 p0 = m.Apply({x, ly}), p1 = m.Apply({x + w, ly + h});
                ctx.renderer.DrawTexture(*texture, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, alphaOnly);
            } else {
                const std::array<Vertex, 4> v{Vertex{m.Apply({x, ly}), alphaOnly, {0, 0}},
                                              Vertex{m.Apply({x + w, ly}), alphaOnly, {1, 0}},
                                              Vertex{m.Apply({x + w, ly + h}), alphaOnly, {1, 1}},
                                              Vertex{m.Apply({x, ly + h}), alphaOnly, {0, 1}}};
                const std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
                ctx.renderer.DrawGeometry(v, idx, texture.get());
            }
        }
        y += lineHeight;
    }
}

void Text::ReadFields(FieldReader& fields) {
    Graphic::ReadFields(fields);
    fields.Read("text", text);
    // Must be read before minFontSize, whose check compares against it.
    fields.Read("fontSize", fontSize);
    if (fontSize <= 0) fields.Fail("fontSize", "expected a size above 0");
    fields.Read("bold", bold);
    fields.ReadEnum("alignment", alignment,
                    {{"Left", Horizontal::Left}, {"Center", Horizontal::Center}, {"Right", Horizontal::Right}});
    fields.ReadEnum("verticalAlignment", verticalAlignment,
                    {{"Top", Vertical::Top}, {"Middle", Vertical::Middle}, {"Bottom", Vertical::Bottom}});
    fields.Read("wrap", wrap);
    fields.Read("lineSpacing", lineSpacing);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(lineSpacing >= 0.0f && lineSpacing <= MAX_LINE_SPACING))
        fields.Fail("lineSpacing", "expected a spacing from 0 to 10 (times the font's line height)");
    fields.Read("bestFit", bestFit);
    // Only a floor given in the fields is checked against fontSize; the default is left to the
    // clamp in UpdateLayout.
    if (fields.Has("minFontSize")) {
        fields.Read("minFontSize", minFontSize);
        if (minFontSize <= 0 || minFontSize > fontSize) fields.Fail("minFontSize", "expected a size from 1 to fontSize");
    }
    // face stays empty unless the field is present, which keeps the text following the library's
    // default.
    if (fields.Has("face")) {
        FontFace f = FontFace::Japanese;
        fields.ReadEnum("face", f,
                        {{"Japanese", FontFace::Japanese}, {"Korean", FontFace::Korean},
                         {"SimplifiedChinese", FontFace::SimplifiedChinese},
                         {"TraditionalChinese", FontFace::TraditionalChinese}});
        face = f;
    }
}

}  // namespace engine
