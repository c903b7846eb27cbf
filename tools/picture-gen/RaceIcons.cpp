// The race screen's pictures: the symbols on the shift, fire, throttle and pause buttons,
// the slipping-tire warning, the red flash of a zombie hit and the tutorial's pointing
// cursor.
#include "tools/picture-gen/Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace picturegen {

namespace {

// The coordinates below are plain pixels laid out for this 128-pixel canvas, so changing the size
// alone would leave most shapes where they are and pull them off centre.
constexpr int ICON = 128;  // pixels, square
constexpr float MID = ICON * 0.5f;

// Two stacked arrowheads, the lower one being the upper shifted down by 40 pixels. For the down
// version each y is mirrored as 128 - y, so the upper tip moves from 14 to 114. Mirroring also
// reverses the winding, which Polygon accepts. The gradient is not mirrored, so both versions stay
// lit from the top.
void Chevron(const std::filesystem::path& root, const char* name, bool up, Color top, Color bottom) {
    Painter p(ICON, ICON);
    auto flip = [up](float y) { return up ? y : ICON - y; };
    Shape upper = Polygon({{MID, flip(14)}, {112, flip(66)}, {88, flip(66)}, {MID, flip(40)}, {40, flip(66)}, {16, flip(66)}});
    Shape lower = Polygon({{MID, flip(54)}, {112, flip(106)}, {88, flip(106)}, {MID, flip(80)}, {40, flip(106)}, {16, flip(106)}});
    Body(p, Union(upper, lower), Vertical(top, bottom, 10, 118));
    Save(p, root, std::string("Images/UI/Race/") + name);
}

void Crosshair(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    const Vector2 c{MID, MID};
    Shape sight = Ring(c, 30, 42);
    // Each arm crosses the ring and stops 24 pixels from the centre, 18 with its round cap, which
    // leaves a 10-pixel gap around the dot of radius 8.
    sight = Union(sight, Capsule({MID, 8}, {MID, 40}, 6));
    sight = Union(sight, Capsule({MID, 88}, {MID, 120}, 6));
    sight = Union(sight, Capsule({8, MID}, {40, MID}, 6));
    sight = Union(sight, Capsule({88, MID}, {120, MID}, 6));
    sight = Union(sight, Circle(c, 8));
    Body(p, sight, Vertical(BLOOD_TOP, BLOOD_BOTTOM, 8, 120));
    Save(p, root, "Images/UI/Race/icon_fire");
}

void Pedal(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    const Shape arrow = Polygon({{18, 44}, {70, 44}, {70, 16}, {116, MID}, {70, 112}, {70, 84}, {18, 84}});
    Body(p, arrow, Vertical(AMBER_TOP, AMBER_BOTTOM, 16, 112));
    Save(p, root, "Images/UI/Race/icon_throttle");
}

void Pause(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    // The bars cover x 30..58 and 70..98. Their 5-pixel outlines take 10 of the 12 pixels between
    // them, so wider bars would run together.
    const Shape bars = Union(RoundedBox({44, MID}, {14, 42}, 5), RoundedBox({84, MID}, {14, 42}, 5));
    Body(p, bars, Vertical(STEEL_TOP, STEEL_BOTTOM, 20, 108));
    Save(p, root, "Images/UI/Race/icon_pause");
}

void SlippingTire(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    const Vector2 c{MID, 56};
    Body(p, Ring(c, 16, 40), Vertical(Color::Hex(0x4A5058), Color::Hex(0x22262C), 16, 96));
    // Painted after Body because the ring's outline also grows inward, from radius 16 to 11. The
    // hub covers it up to 14 and leaves a thin dark line.
    p.Paint(Circle(c, 14), Flat(STEEL_BOTTOM));
    // Skid marks under the tire.
    Shape marks = Union(Capsule({22, 108}, {52, 100}, 4), Capsule({76, 100}, {106, 108}, 4));
    marks = Union(marks, Capsule({40, 120}, {88, 120}, 4));
    Body(p, marks, Flat(AMBER_BOTTOM), 3);
    Save(p, root, "Images/UI/Race/icon_slipping");
}

// The zombie hit: the screen's edges flash red, the middle stays clear.
void DamageFlash(const std::filesystem::path& root) {
    constexpr int W = 320, H = 180;
    Painter p(W, H);
    // The constant distance puts every pixel deep inside the shape, so the fill's alpha alone
    // draws the picture.
    p.Paint([](Vector2) { return -1000.0f; }, [](Vector2 q) {
        const float dx = (q.x - W * 0.5f) / (W * 0.5f), dy = (q.y - H * 0.5f) / (H * 0.5f);
        const float r = std::sqrt(dx * dx + dy * dy);
        // Clear up to r = 0.55. The middle of a side has r = 1, so a = 0.75 and alpha is about
        // 0.64; the corners, at r = 1.41, clamp to the full 0.85.
        const float a = std::clamp((r - 0.55f) / 0.6f, 0.0f, 1.0f);
        return Color::Hex(0xC01010, a * 0.85f);
    });
    Save(p, root, "Images/UI/Race/image_damage");
}

// The tutorial's cursor: a bold arrow pointing down at what to press.
void Cursor(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    const Shape arrow = Polygon({{44, 10}, {84, 10}, {84, 62}, {112, 62}, {MID, 118}, {16, 62}, {44, 62}});
    Body(p, arrow, Vertical(GOLD_TOP, GOLD_BOTTOM, 10, 118));
    Save(p, root, "Images/UI/Race/cursor_arrow");
}

}  // namespace

void PaintRaceIcons(const std::filesystem::path& root) {
    Chevron(root, "icon_shift_up", true, TOXIC_TOP, TOXIC_BOTTOM);
    Chevron(root, "icon_shift_down", false, STEEL_TOP, STEEL_BOTTOM);
    Crosshair(root);
    Pedal(root);
    Pause(root);
    SlippingTire(root);
    DamageFlash(root);
    Cursor(root);
}

}  // namespace picturegen
