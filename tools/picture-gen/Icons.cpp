// The small pictures of the menus: the five medals of a stage's progress, the goal stars,
// the lock of a stage not yet opened, the gasoline can and the gold coin.
#include "tools/picture-gen/Pictures.h"

#include <cmath>
#include <string>

namespace picturegen {

void Body(Painter& p, const Shape& shape, const Fill& fill, float outline) {
    p.Paint([&](Vector2 q) { return Grow(shape, outline)(q - Vector2(0, 4)); }, Flat(SHADOW));
    p.Paint(Grow(shape, outline), Flat(OUTLINE));
    p.Paint(shape, fill);
}

namespace {

constexpr int ICON = 128;  // pixels, square
constexpr float MID = ICON * 0.5f;


// A light sheen over the upper part of a shape.
void Sheen(Painter& p, const Shape& shape, float y0, float y1) {
    p.Paint(shape, Vertical(Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.0f), y0, y1));
}

void Medal(const std::filesystem::path& root, const char* name, Color top, Color bottom, bool blank) {
    Painter p(ICON, ICON);
    const Vector2 c{MID, 74};
    if (!blank) {
        const Color ribbonA = Color::Hex(0xC8302C), ribbonB = Color::Hex(0x2C5FC8);
        Body(p, Polygon({{30, 6}, {54, 6}, {72, 52}, {50, 58}}), Flat(ribbonA), 4);
        Body(p, Polygon({{98, 6}, {74, 6}, {56, 52}, {78, 58}}), Flat(ribbonB), 4);
    }
    const Shape coin = Circle(c, 40);
    Body(p, coin, Radial(top, bottom, c - Vector2(12, 14), 60));
    p.Paint(Ring(c, 28, 32), Flat(bottom.WithAlpha(blank ? 0.6f : 0.9f)));
    if (blank) {
        // An empty slot: no ribbon, a dashed inner ring.
        for (int i = 0; i < 12; ++i) {
            const float a = i * 3.14159265f / 6.0f;
            p.Paint(Circle(c + Vector2(std::cos(a), std::sin(a)) * 18, 3), Flat(Color::Hex(0x8A919C, 0.8f)));
        }
    } else {
        p.Paint(Star(c, 20, 9, 5), Flat(top.WithAlpha(0.95f)));
        Sheen(p, coin, c.y - 40, c.y);
    }
    Save(p, root, std::string("Images/UI/") + name);
}

void StarIcon(const std::filesystem::path& root, const char* name, bool on) {
    Painter p(ICON, ICON);
    const Shape star = Star({MID, MID + 4}, 56, 24, 5);
    if (on) {
        Body(p, star, Vertical(GOLD_TOP, GOLD_BOTTOM, 10, 118));
        Sheen(p, star, 10, 64);
    } else {
        Body(p, star, Vertical(Color::Hex(0x59606B), Color::Hex(0x3A3F47), 10, 118));
    }
    Save(p, root, std::string("Images/UI/") + name);
}

void Lock(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    // The shackle: the upper half of a thick ring above the body, with straight legs.
    const Shape arch = Cut(Ring({MID, 52}, 20, 32), [](Vector2 q) { return 52 - q.y; });
    const Shape legs = Union(RoundedBox({MID - 26, 62}, {6, 12}, 2), RoundedBox({MID + 26, 62}, {6, 12}, 2));
    Body(p, Union(arch, legs), Vertical(STEEL_TOP, STEEL_BOTTOM, 18, 70));
    const Shape body = RoundedBox({MID, 88}, {40, 30}, 10);
    Body(p, body, Vertical(AMBER_TOP, AMBER_BOTTOM, 58, 118));
    Sheen(p, body, 58, 90);
    p.Paint(Union(Circle({MID, 84}, 8), Capsule({MID, 86}, {MID, 102}, 4)), Flat(OUTLINE));
    Save(p, root, "Images/UI/icon_lock_stage");
}

void GasCan(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    // A jerry can: a body with a cut top-left corner, a handle hole and a spout.
    const Shape spout = Capsule({34, 30}, {22, 14}, 7);
    const Shape can = Cut(Union(Polygon({{44, 18}, {104, 18}, {110, 24}, {110, 116}, {24, 116}, {24, 38}}), spout),
                          RoundedBox({84, 32}, {12, 6}, 5));
    Body(p, can, Vertical(BLOOD_TOP, BLOOD_BOTTOM, 16, 118));
    // The embossed cross of a fuel can.
    p.Paint(Capsule({46, 56}, {90, 100}, 5), Flat(Color::Hex(0x7A1412, 0.8f)));
    p.Paint(Capsule({90, 56}, {46, 100}, 5), Flat(Color::Hex(0x7A1412, 0.8f)));
    Sheen(p, can, 16, 60);
    Save(p, root, "Images/UI/icon_gas");
}

void GoldCoin(const std::filesystem::path& root) {
    Painter p(ICON, ICON);
    const Vector2 c{MID, MID + 2};
    const Shape coin = Circle(c, 50);
    Body(p, coin, Radial(GOLD_TOP, GOLD_BOTTOM, c - Vector2(14, 16), 70));
    p.Paint(Ring(c, 36, 41), Flat(Color::Hex(0xB9770F, 0.9f)));
    PaintWords(p, "G", engine::FontFace::Japanese, c.x - 26, c.y - 28, 52, 56, GOLD_TOP, GOLD_BOTTOM, 4);
    Sheen(p, coin, c.y - 50, c.y);
    Save(p, root, "Images/UI/icon_gold");
}

}  // namespace

void PaintIcons(const std::filesystem::path& root) {
    Medal(root, "icon_medal_01", GOLD_TOP, GOLD_BOTTOM, false);
    Medal(root, "icon_medal_02", STEEL_TOP, STEEL_BOTTOM, false);
    Medal(root, "icon_medal_03", Color::Hex(0xF0B07A), Color::Hex(0x9A5426), false);
    Medal(root, "icon_medal_04", SKY_TOP, SKY_BOTTOM, false);
    Medal(root, "icon_medal_05", Color::Hex(0x5A616C), Color::Hex(0x30353C), true);
    StarIcon(root, "icon_star_on", true);
    StarIcon(root, "icon_star_off", false);
    Lock(root);
    GasCan(root);
    GoldCoin(root);
}

}  // namespace picturegen
