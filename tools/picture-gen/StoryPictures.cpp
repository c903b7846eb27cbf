// The opening story's pages, painted in the game's own outlined, top-lit style at the size of
// the screen: the city overrun, the garage, the first car, the gun bolted on, the road out,
// and the finish page with the game's name. The bottom 170 pixels of each page stay calm:
// the page's text is drawn over them on a dark band.
#include "tools/picture-gen/Pictures.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace picturegen {

namespace {

// Coordinates in the scenes are absolute pixels on this canvas. The calm strip for the text starts
// at y = 720 - 170 = 550, which is the limit for feet, wheels and dust below.
constexpr int W = 1280;  // pixels, the screen's canvas
constexpr int H = 720;

// A small fixed random sequence, so every build paints the same pictures.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed) {}
    float Next() {  // [0, 1)
        // The multiplication wraps modulo 2^32, which unsigned arithmetic defines. The low 8 bits
        // are dropped because they repeat soonest in such a sequence, and the remaining 24 fit a
        // float exactly, so the result stays below 1. Seed 1 gives 1015568748, then 3967065 after
        // the shift, then about 0.236.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t state;
};

// Sampling at q - by moves the shape by +by. The lambda captures a copy of the shape, so a
// temporary such as the result of Grow can be passed in.
Shape Moved(const Shape& s, Vector2 by) {
    return [=](Vector2 q) { return s(q - by); };
}

// Every figure: shadow, dark outline, then the body, as the icons are drawn.
void Outlined(Painter& p, const Shape& shape, const Fill& fill, float outline = 4.0f) {
    p.Paint(Moved(Grow(shape, outline), {0, 4}), Flat(SHADOW));
    p.Paint(Grow(shape, outline), Flat(OUTLINE));
    p.Paint(shape, fill);
}

// Turns two corners into the centre and half size that RoundedBox takes. (70, 330, 520, 500)
// becomes centre (295, 415) and half size (225, 85). The first corner must be the upper left one,
// or the half sizes turn negative.
Shape Box(float x0, float y0, float x1, float y1, float corner = 0.0f) {
    return RoundedBox({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, corner);
}

// Canvas y grows downwards, so y - q.y is negative, meaning inside, for points lower on the
// picture. With y = 330, a point at 400 gives -70 and one at 300 gives +30. Cutting by this shape
// keeps what is above the line.
Shape HalfPlaneBelow(float y) {
    return [=](Vector2 q) { return y - q.y; };
}

// The box reaches 2 pixels past the canvas so that its soft border falls outside and the picture's
// edges stay fully covered. The gradient ends at y1, where the scenes put the ground or floor over
// it.
void Backdrop(Painter& p, Color top, Color bottom, float y1) {
    p.Paint(Box(-2, -2, W + 2, H + 2), Vertical(top, bottom, 0, y1));
}

// A zombie shambling towards +x (dir 1) or -x (dir -1), feet at footY, height h.
void Zombie(Painter& p, float x, float footY, float h, float dir, Dice& dice) {
    const Color skinTop = TOXIC_TOP, skinBottom = TOXIC_BOTTOM;
    // The one random draw a zombie takes: its shirt lies somewhere between purple and brown.
    const Color shirt = Color::Lerp(Color::Hex(0x4A3A5A), Color::Hex(0x5A3A2A), dice.Next());
    const float lean = dir * h * 0.06f;
    // Joints are fractions of the height, so the same figure serves from about 50 to 170 pixels.
    // At h = 100 the hip is 44 above the feet, the neck 76 and the head 88, with the neck leaning
    // 6 pixels forward.
    const Vector2 hip{x, footY - h * 0.44f}, neck{x + lean, footY - h * 0.76f};
    const Vector2 head{x + lean * 1.6f, footY - h * 0.88f};
    // Half the thickness of a limb. The legs end this far above footY, so their round caps just
    // touch the ground.
    const float limb = h * 0.045f;
    // Legs and the far arm first, the near arm last.
    const Shape legs = Union(Capsule(hip + Vector2(-h * 0.03f, 0), {x - dir * h * 0.10f, footY - limb}, limb),
                             Capsule(hip + Vector2(h * 0.03f, 0), {x + dir * h * 0.12f, footY - limb}, limb));
    Outlined(p, legs, Vertical(Color::Hex(0x3A3F47), Color::Hex(0x23262B), hip.y, footY), 3);
    const Vector2 shoulder = neck + Vector2(0, h * 0.05f);
    const Vector2 hand1 = shoulder + Vector2(dir * h * 0.32f, h * 0.04f);
    const Vector2 hand2 = shoulder + Vector2(dir * h * 0.30f, h * 0.10f);
    // The arm is nearly level: at h = 100 it drops only 10 pixels. The extra 20 stretches the
    // gradient so that the arm does not run through both colours within its own thickness.
    Outlined(p, Capsule(shoulder, hand2, limb * 0.9f), Vertical(skinTop, skinBottom, shoulder.y, hand2.y + 20), 3);
    Outlined(p, Capsule(hip, neck, h * 0.095f), Vertical(shirt, Color::Lerp(shirt, OUTLINE, 0.5f), neck.y, hip.y), 3);
    Outlined(p, Circle(head, h * 0.085f), Radial(skinTop, skinBottom, head - Vector2(h * 0.03f, h * 0.03f), h * 0.12f), 3);
    Outlined(p, Capsule(shoulder, hand1, limb), Vertical(skinTop, skinBottom, shoulder.y, hand1.y + 20), 3);
    const Color eye = Color::Hex(0xFF3A2A);
    // The minimum of 1.5 pixels keeps the eye visible on figures shorter than about 107 pixels; at
    // h = 60 it would otherwise have a radius of 0.84.
    p.Paint(Circle(head + Vector2(dir * h * 0.035f, -h * 0.01f), std::max(1.5f, h * 0.014f)), Flat(eye));
}

// A block of the skyline with a few lit windows.
void Building(Painter& p, float x0, float x1, float top, float base, Color body, float litShare, Dice& dice) {
    p.Paint(Box(x0, top, x1, base), Flat(body));
    const float cell = 22.0f;
    // The loop limits leave a margin: a window is 8 by 11 pixels, so the last ones end at least 8
    // pixels before the right side and 9 above the base.
    for (float y = top + 14; y < base - 20; y += cell) {
        for (float x = x0 + 10; x < x1 - 16; x += cell * 0.8f) {
            // A dark window takes one draw and a lit one two, so changing litShare or a building's
            // size shifts everything painted later from the same dice. The colour has its own
            // draw; reusing this one, which is at most litShare here, would leave nearly all
            // windows the same yellow.
            if (dice.Next() > litShare) continue;
            const Color lit = Color::Lerp(Color::Hex(0xFFC04A), Color::Hex(0xFF7A2A), dice.Next());
            p.Paint(Box(x, y, x + 8, y + 11), Flat(lit.WithAlpha(0.85f)));
        }
    }
}

// A column of 14 overlapping translucent discs, which build up to a denser plume. Dividing by 13
// makes t run from 0 to exactly 1. The radius grows from about 26 to 86, and the sine sways the
// column while it drifts right, ending about 60 pixels from its base.
void Smoke(Painter& p, Vector2 base, float height, Dice& dice) {
    for (int i = 0; i < 14; ++i) {
        const float t = i / 13.0f;
        const Vector2 c = base + Vector2(std::sin(t * 4.0f) * 26 + t * 80, -t * height);
        p.Paint(Circle(c, 26 + t * 60 + dice.Between(-6, 6)), Flat(Color::Hex(0x1A1418, 0.30f)));
    }
}

// The player's tired family car, side view facing +x; ground at groundY, s its scale.
void FamilyCar(Painter& p, float cx, float groundY, float s, bool gun) {
    // Converts car units to pixels: x from the middle of the car, y from the ground, with negative
    // values upwards.
    auto at = [&](float x, float y) { return Vector2(cx + x * s, groundY + y * s); };
    const float wheelR = 40 * s;
    // wheelR is already scaled and at() scales again, hence the division. The centres end up
    // exactly one wheel radius above the ground.
    const Vector2 rear = at(-120, -wheelR / s), front = at(125, -wheelR / s);
    const Color paintTop = Color::Hex(0x7FA6C8), paintBottom = Color::Hex(0x35506E);
    const Shape body = Union(Box(cx - 200 * s, groundY - 118 * s, cx + 205 * s, groundY - 36 * s, 22 * s),
                             Polygon({at(-130, -112), at(-95, -178), at(60, -178), at(110, -112)}));
    Outlined(p, body, Vertical(paintTop, paintBottom, groundY - 178 * s, groundY - 36 * s), 5);
    // Windows, a door line, rust, lights and bumpers.
    p.Paint(Polygon({at(-116, -116), at(-88, -166), at(-22, -166), at(-22, -116)}), Vertical(Color::Hex(0xBFD8E8), Color::Hex(0x5A7488), groundY - 166 * s, groundY - 116 * s));
    p.Paint(Polygon({at(-10, -116), at(-10, -166), at(52, -166), at(92, -116)}), Vertical(Color::Hex(0xBFD8E8), Color::Hex(0x5A7488), groundY - 166 * s, groundY - 116 * s));
    p.Paint(Box(cx - 18 * s, groundY - 116 * s, cx - 14 * s, groundY - 44 * s), Flat(OUTLINE.WithAlpha(0.7f)));
    const Color rust = Color::Hex(0x8A4A22, 0.85f);
    p.Paint(Circle(at(-160, -60), 14 * s), Flat(rust));
    p.Paint(Circle(at(-146, -52), 9 * s), Flat(rust));
    p.Paint(Circle(at(70, -48), 11 * s), Flat(rust));
    p.Paint(Circle(at(150, -96), 7 * s), Flat(rust));
    p.Paint(Box(cx + 188 * s, groundY - 104 * s, cx + 206 * s, groundY - 86 * s, 4 * s), Flat(Color::Hex(0xFFE9A0)));
    p.Paint(Box(cx - 206 * s, groundY - 100 * s, cx - 192 * s, groundY - 84 * s, 4 * s), Flat(Color::Hex(0xE0301C)));
    p.Paint(Box(cx - 210 * s, groundY - 50 * s, cx + 214 * s, groundY - 36 * s, 6 * s), Vertical(STEEL_TOP, STEEL_BOTTOM, groundY - 50 * s, groundY - 36 * s));
    // Wheels come after the body and the bumper strip so that they cover the lower edge of both.
    for (Vector2 w : {rear, front}) {
        Outlined(p, Circle(w, wheelR), Radial(Color::Hex(0x3A3F47), Color::Hex(0x15171C), w, wheelR), 4);
        p.Paint(Circle(w, wheelR * 0.5f), Radial(STEEL_TOP, STEEL_BOTTOM, w - Vector2(4, 4) * s, wheelR * 0.6f));
        p.Paint(Circle(w, wheelR * 0.14f), Flat(OUTLINE));
    }
    if (gun) {
        // A mount plate on the hood, the swivel, the long barrel and its ammunition box.
        Outlined(p, Box(cx + 70 * s, groundY - 134 * s, cx + 150 * s, groundY - 116 * s, 4 * s), Vertical(STEEL_TOP, STEEL_BOTTOM, groundY - 134 * s, groundY - 116 * s), 4);
        Outlined(p, Box(cx + 92 * s, groundY - 168 * s, cx + 136 * s, groundY - 132 * s, 8 * s), Vertical(Color::Hex(0x59606B), Color::Hex(0x2A2E36), groundY - 168 * s, groundY - 132 * s), 4);
        // The barrel is painted over the swivel so that it seems to come out of its side; the
        // muzzle block then covers the barrel's round end.
        Outlined(p, Capsule(at(120, -156), at(260, -160), 9 * s), Vertical(Color::Hex(0x8A919C), Color::Hex(0x3A3F47), groundY - 168 * s, groundY - 150 * s), 4);
        Outlined(p, Box(cx + 250 * s, groundY - 172 * s, cx + 272 * s, groundY - 148 * s, 4 * s), Flat(Color::Hex(0x2A2E36)), 3);
        Outlined(p, Box(cx + 40 * s, groundY - 160 * s, cx + 84 * s, groundY - 130 * s, 4 * s), Vertical(Color::Hex(0x6B7A3A), Color::Hex(0x3A4A1E), groundY - 160 * s, groundY - 130 * s), 4);
    }
}

// A red gasoline can standing on the floor at (x, floorY).
void GasCan(Painter& p, float x, float floorY, float s) {
    // The cut-out leaves a bar 6 units thick along the top as the handle. Because it is part of
    // the shape, Outlined also draws a dark rim inside the hole.
    const Shape can = Cut(Box(x - 34 * s, floorY - 96 * s, x + 34 * s, floorY, 10 * s),
                          Box(x - 18 * s, floorY - 90 * s, x + 6 * s, floorY - 74 * s, 5 * s));
    Outlined(p, can, Vertical(BLOOD_TOP, BLOOD_BOTTOM, floorY - 96 * s, floorY), 4);
    Outlined(p, Capsule({x + 20 * s, floorY - 100 * s}, {x + 30 * s, floorY - 118 * s}, 6 * s), Flat(Color::Hex(0xE0C030)), 3);
}

void Wrench(Painter& p, Vector2 a, Vector2 b, float s) {
    // The jaw is cut at end a by a circle pushed 6s further from b. It reaches 14s from a, past
    // the head's 13s, so the jaw is open at the tip. The shaft joins after the cut and fills the
    // bottom of the jaw again. The points a and b must differ, since their distance is the
    // divisor.
    const Shape w = Union(Capsule(a, b, 5 * s), Union(Cut(Circle(a, 13 * s), Circle(a + (a - b) * (6 * s / (a - b).Magnitude()), 8 * s)), Circle(b, 11 * s)));
    // The 12 pixels on both sides keep a height for the gradient even when the wrench lies level.
    Outlined(p, w, Vertical(STEEL_TOP, STEEL_BOTTOM, std::min(a.y, b.y) - 12, std::max(a.y, b.y) + 12), 3);
}

// The inside of the garage: back wall, floor, the roller door and a hanging lamp's light.
void Garage(Painter& p, bool doorLight, Vector2 lamp, float coneHalfWidth) {
    Backdrop(p, Color::Hex(0x3A4352), Color::Hex(0x1C2028), 520);
    p.Paint(Box(-2, 500, W + 2, H + 2), Vertical(Color::Hex(0x30343C), Color::Hex(0x0E1014), 500, H));
    for (float x = 0; x < W; x += 160) p.Paint(Box(x, 0, x + 4, 500), Flat(Color::Hex(0x15171C, 0.35f)));
    if (doorLight) {
        // The roller door is half up: evening light outside and on the floor.
        p.Paint(Box(70, 330, 520, 500), Vertical(Color::Hex(0xFFB04A), Color::Hex(0xC2401C), 330, 500));
        // Its own dice keep the figures outside the door independent of whatever the calling scene
        // draws.
        Dice dice(7u);
        // The tallest figure is 126 pixels, so its head reaches about y = 378 and all three fit
        // below the raised door's edge at 330. They are painted before the light on the floor and
        // before the door.
        for (int i = 0; i < 3; ++i) Zombie(p, 180.0f + i * 120.0f, 500, 110 + i * 8.0f, 1, dice);
        p.Paint(Polygon({{70, 500}, {520, 500}, {720, 720}, {-120, 720}}), Flat(Color::Hex(0xFF8A3A, 0.22f)));
    }
    // The gradient spans the closed door's height in both cases, so a raised door keeps the upper
    // part of the same shading.
    Outlined(p, Box(70, 70, 520, doorLight ? 330 : 500), Vertical(Color::Hex(0x8A919C), Color::Hex(0x4A525E), 70, 500), 5);
    for (float y = 92; y < (doorLight ? 330.0f : 500.0f); y += 26) p.Paint(Box(74, y, 516, y + 3), Flat(OUTLINE.WithAlpha(0.45f)));
    // Lamp cord, shade and the cone of light it throws.
    p.Paint(Capsule({lamp.x, -10}, lamp, 3), Flat(OUTLINE));
    // Subtracting lamp.y makes the cone end at y = 560 wherever the lamp hangs, 60 pixels into the
    // floor. It fades almost to nothing there, which hides its lower edge.
    p.Paint(Polygon({lamp + Vector2(-28, 30), lamp + Vector2(28, 30), lamp + Vector2(coneHalfWidth, 560 - lamp.y),
                     lamp + Vector2(-coneHalfWidth, 560 - lamp.y)}),
            Vertical(Color::Hex(0xFFE9A0, 0.30f), Color::Hex(0xFFE9A0, 0.04f), lamp.y, 560));
    // Painted after the cone because its lower rim, 32 pixels under the lamp point, covers the
    // cone's top edge at 30.
    Outlined(p, Polygon({lamp + Vector2(-12, 0), lamp + Vector2(12, 0), lamp + Vector2(32, 32), lamp + Vector2(-32, 32)}), Vertical(Color::Hex(0x6B9A4A), Color::Hex(0x2E4A22), lamp.y, lamp.y + 32), 3);
    p.Paint(Circle(lamp + Vector2(0, 34), 9), Flat(Color::Hex(0xFFF6C8)));
}

void CityOverrun(const std::filesystem::path& root) {
    Painter p(W, H);
    // One sequence runs through the whole scene, so adding, removing or reordering a random
    // element changes everything painted after it.
    Dice dice(1u);
    Backdrop(p, Color::Hex(0x2A0E2A), Color::Hex(0xD0501C), 520);
    // The glow's alpha reaches 0 at the same radius as the circle, so no edge shows. The other
    // glows on these pages work the same way.
    p.Paint(Circle({990, 170}, 180), Radial(Color::Hex(0xFF9A5A, 0.35f), Color::Hex(0xFF9A5A, 0.0f), {990, 170}, 180));
    p.Paint(Circle({990, 170}, 84), Radial(Color::Hex(0xFFD0A0), Color::Hex(0xE0602A), {970, 150}, 100));
    // The step and the width are drawn separately, so neighbours may overlap or leave a gap of
    // sky. Starting left of the canvas avoids a bare strip at the edge.
    for (float x = -20; x < W; x += dice.Between(70, 130)) {
        const float w = dice.Between(60, 120);
        Building(p, x, x + w, dice.Between(170, 330), 520, Color::Hex(0x3A1838), 0.05f, dice);
    }
    // These columns stand between the two rows of buildings, so the nearer row can hide their
    // feet.
    Smoke(p, {300, 330}, 330, dice);
    Smoke(p, {820, 360}, 300, dice);
    // The nearer row is darker, wider and has more lit windows. Its base at 530 lies below the
    // street's upper edge at 500, and the street painted next hides the overlap.
    for (float x = -30; x < W; x += dice.Between(90, 160)) {
        const float w = dice.Between(90, 150);
        Building(p, x, x + w, dice.Between(250, 400), 530, Color::Hex(0x1A1020), 0.16f, dice);
    }
    // The street, a burnt-out car, and the dead filling it.
    p.Paint(Box(-2, 500, W + 2, H + 2), Vertical(Color::Hex(0x2A2228), Color::Hex(0x0E0B0E), 500, H));
    p.Paint(Box(-2, 536, W + 2, 542), Flat(Color::Hex(0xE0C030, 0.45f)));
    // Far back, more of them coming.
    for (int i = 0; i < 22; ++i) Zombie(p, dice.Between(0, W), 500 + dice.Between(-6, 4), dice.Between(50, 70), dice.Next() < 0.5f ? 1.0f : -1.0f, dice);
    Outlined(p, Union(Box(860, 470, 1120, 520, 14), Polygon({{900, 472}, {930, 430}, {1040, 430}, {1080, 472}})), Vertical(Color::Hex(0x6A4A3A), Color::Hex(0x2A1A12), 430, 520), 4);
    p.Paint(Polygon({{940, 440}, {960, 436}, {1030, 436}, {1046, 460}, {926, 460}}), Flat(Color::Hex(0x15171C)));
    for (int i = 0; i < 5; ++i) {
        // The flames stand 28 pixels apart and are 32 wide, so their feet overlap into one fire.
        // The tips vary in height and sway.
        const float x = 930 + i * 28.0f;
        p.Paint(Polygon({{x - 16, 440}, {x + 16, 440}, {x + dice.Between(-6, 6), 440 - dice.Between(40, 80)}}), Vertical(Color::Hex(0xFFE07A), Color::Hex(0xE0401C), 370, 440));
    }
    Smoke(p, {990, 400}, 200, dice);
    for (int i = 0; i < 16; ++i) {
        const float x = 40 + i * 78 + dice.Between(-20, 20);
        // Feet land between 520 and 550, so this front row stays above the text strip.
        const float foot = 520 + dice.Between(0, 30);
        Zombie(p, x, foot, dice.Between(110, 170), dice.Next() < 0.5f ? 1.0f : -1.0f, dice);
    }
    Save(p, root, "Images/Story/opening_page_1");
}

void TheGarage(const std::filesystem::path& root) {
    Painter p(W, H);
    Garage(p, true, {860, 60}, 220);
    // Workbench with tools on the wall, tyres, gas cans.
    Outlined(p, Box(720, 180, 1200, 330, 6), Vertical(Color::Hex(0x6A4A2A), Color::Hex(0x3A2816), 180, 330), 4);
    // Peg holes every 26 pixels, painted before the tools that hang over them.
    for (float x = 740; x < 1190; x += 26)
        for (float y = 196; y < 320; y += 26) p.Paint(Circle({x, y}, 2.5f), Flat(OUTLINE.WithAlpha(0.6f)));
    Wrench(p, {780, 210}, {780, 300}, 1.0f);
    Wrench(p, {840, 205}, {860, 305}, 1.1f);
    Outlined(p, Union(Box(960, 200, 1040, 226, 4), Capsule({1000, 226}, {1000, 310}, 6)), Vertical(STEEL_TOP, STEEL_BOTTOM, 200, 310), 3);
    Outlined(p, Box(700, 400, 1220, 424, 4), Vertical(Color::Hex(0x8A6A3A), Color::Hex(0x4A3418), 400, 424), 4);
    Outlined(p, Union(Box(720, 424, 740, 510), Box(1180, 424, 1200, 510)), Flat(Color::Hex(0x3A2816)), 3);
    // The tyres lie flat, each 36 pixels thick but only 34 above the last, so the stack shows no
    // gaps. Going from the bottom up lets each one cover the outline of the tyre beneath it.
    for (int i = 0; i < 3; ++i) {
        const Vector2 c{620, 480.0f - i * 34};
        Outlined(p, RoundedBox(c, {62, 18}, 18), Vertical(Color::Hex(0x3A3F47), Color::Hex(0x15171C), c.y - 18, c.y + 18), 3);
    }
    GasCan(p, 1020, 510, 1.0f);
    GasCan(p, 1110, 516, 0.9f);
    // The bench top is at 400. Standing the can at 396 lets its 4-pixel outline merge with the
    // bench's instead of covering the wood.
    GasCan(p, 790, 396, 0.6f);
    Save(p, root, "Images/Story/opening_page_2");
}

void TheFirstCar(const std::filesystem::path& root) {
    Painter p(W, H);
    Garage(p, false, {700, 40}, 330);
    GasCan(p, 160, 520, 0.8f);
    Outlined(p, Union(Box(1080, 300, 1240, 520, 6), Box(1070, 290, 1250, 306, 3)), Vertical(Color::Hex(0x59606B), Color::Hex(0x2A2E36), 290, 520), 4);
    // The contact shadow goes down before the car. It spans x 360..1020, a little more than the
    // car, which covers about 386 to 1000 at this scale.
    p.Paint(RoundedBox({690, 532}, {330, 16}, 16), Flat(Color::Hex(0x000000, 0.45f)));
    FamilyCar(p, 690, 530, 1.45f, false);
    Dice dice(3u);
    // Dust in the lamplight, painted last so that it also floats in front of the car. The x range
    // stays inside the cone's foot at 370..1030.
    for (int i = 0; i < 40; ++i) p.Paint(Circle({dice.Between(420, 980), dice.Between(90, 520)}, dice.Between(1, 2.5f)), Flat(Color::Hex(0xFFF6C8, 0.5f)));
    Save(p, root, "Images/Story/opening_page_3");
}

void TheGunBoltedOn(const std::filesystem::path& root) {
    Painter p(W, H);
    Garage(p, false, {980, 30}, 300);
    p.Paint(RoundedBox({560, 552}, {470, 18}, 18), Flat(Color::Hex(0x000000, 0.45f)));
    FamilyCar(p, 520, 548, 2.1f, true);
    // The welding glow and its sparks where the mount meets the hood.
    const Vector2 weld{740, 280};
    // The weld point must match the car's place and scale: relative to cx = 520 and groundY = 548
    // at 2.1 it is about (105, -128) in car units, on the gun's mount plate. Moving the car means
    // moving this point too.
    p.Paint(Circle(weld, 120), Radial(Color::Hex(0xCFE8FF, 0.55f), Color::Hex(0x7AB8FF, 0.0f), weld, 120));
    Dice dice(4u);
    for (int i = 0; i < 26; ++i) {
        // With y pointing down, negative angles aim upwards. The range from -3.0 to 0.2 throws the
        // sparks up and to both sides, with a few dipping slightly at the right.
        const float a = dice.Between(-3.0f, 0.2f), r = dice.Between(30, 150);
        const Vector2 at = weld + Vector2(std::cos(a), std::sin(a)) * r;
        p.Paint(Star(at, dice.Between(5, 11), 2, 4, dice.Between(0, 1)), Flat(Color::Lerp(Color::Hex(0xFFFFFF), Color::Hex(0xFFC04A), dice.Next())));
    }
    Wrench(p, {120, 540}, {230, 520}, 1.2f);
    Save(p, root, "Images/Story/opening_page_4");
}

void TheRoadOut(const std::filesystem::path& root) {
    Painter p(W, H);
    Dice dice(5u);
    const float horizon = 330;
    Backdrop(p, Color::Hex(0x1E3A7A), Color::Hex(0xF7A54A), horizon);
    p.Paint(Circle({640, horizon}, 220), Radial(Color::Hex(0xFFE0A0, 0.45f), Color::Hex(0xFFE0A0, 0.0f), {640, horizon}, 220));
    // Only the half above the horizon is kept, which makes a setting sun.
    p.Paint(Cut(Circle({640, horizon}, 70), HalfPlaneBelow(horizon)), Radial(Color::Hex(0xFFF6D0), Color::Hex(0xFFB04A), {640, horizon - 20}, 80));
    // The city left behind, smoking on the horizon.
    for (float x = 40; x < 420; x += dice.Between(24, 44)) p.Paint(Box(x, horizon - dice.Between(20, 80), x + dice.Between(18, 34), horizon + 1), Flat(Color::Hex(0x3A2A4A, 0.85f)));
    Smoke(p, {200, horizon - 40}, 200, dice);
    p.Paint(Box(-2, horizon, W + 2, H + 2), Vertical(Color::Hex(0x5A4A2A), Color::Hex(0x1E1A10), horizon, H));
    // The road in perspective with its centre dashes.
    p.Paint(Polygon({{620, horizon}, {660, horizon}, {1120, H}, {160, H}}), Vertical(Color::Hex(0x4A4E56), Color::Hex(0x23262B), horizon, H));
    // Evenly spaced steps of t along the road, each dash covering 0.06 and each gap another 0.06.
    for (float t = 0.02f; t < 1.0f; t += 0.12f) {
        // Squaring t gives the perspective: dashes bunch up at the horizon and stretch towards the
        // viewer. At t = 0.02 a dash runs from about 330 to 332, at t = 0.5 from about 428 to 452.
        // The last one runs off the bottom of the picture.
        const float y0 = horizon + (H - horizon) * t * t, y1 = horizon + (H - horizon) * std::pow(t + 0.06f, 2.0f);
        const float w0 = 1.0f + 9.0f * t, w1 = 1.0f + 9.0f * (t + 0.06f);
        p.Paint(Polygon({{640 - w0, y0}, {640 + w0, y0}, {640 + w1, y1}, {640 - w1, y1}}), Flat(Color::Hex(0xF2C230)));
    }
    for (int i = 0; i < 7; ++i) {
        const float t = 0.15f + i * 0.1f;
        // The factor 0.75 keeps the nearest feet, at t = 0.75, at about 549, just above the text
        // strip. Going from far to near also lets nearer figures cover farther ones.
        const float y = horizon + (H - horizon) * t * 0.75f;
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The offset stays a little wider than the road's half width at that depth: about 107
        // against 72 for the farthest, 296 against 279 for the nearest. So they stand on the
        // verges, alternating sides, and -side turns them towards the road.
        const float x = 640 + side * (60 + 420 * t * 0.75f) + dice.Between(-10, 10);
        Zombie(p, x, y, 30 + 120 * t, -side, dice);
    }
    // The car from behind, gun on the roof, tail lights on.
    const Vector2 car{640, 500};
    p.Paint(RoundedBox(car + Vector2(0, 6), {130, 14}, 14), Flat(Color::Hex(0x000000, 0.45f)));
    // The wheels come before the body, which then hides their upper half.
    Outlined(p, Union(Box(car.x - 126, car.y - 40, car.x - 86, car.y + 4, 8), Box(car.x + 86, car.y - 40, car.x + 126, car.y + 4, 8)), Flat(Color::Hex(0x15171C)), 3);
    Outlined(p, Union(Box(car.x - 130, car.y - 100, car.x + 130, car.y - 20, 18), Polygon({car + Vector2(-100, -98), car + Vector2(-80, -160), car + Vector2(80, -160), car + Vector2(100, -98)})), Vertical(Color::Hex(0x7FA6C8), Color::Hex(0x35506E), car.y - 160, car.y - 20), 5);
    p.Paint(Polygon({car + Vector2(-86, -104), car + Vector2(-70, -150), car + Vector2(70, -150), car + Vector2(86, -104)}), Vertical(Color::Hex(0xBFD8E8), Color::Hex(0x5A7488), car.y - 150, car.y - 104));
    for (float side : {-1.0f, 1.0f}) {
        // The glow goes under the lamp, so the lamp keeps its hard, bright shape.
        p.Paint(Circle(car + Vector2(side * 104, -72), 40), Radial(Color::Hex(0xFF3A2A, 0.45f), Color::Hex(0xFF3A2A, 0.0f), car + Vector2(side * 104, -72), 40));
        p.Paint(Box(car.x + side * 104 - 16, car.y - 82, car.x + side * 104 + 16, car.y - 62, 5), Flat(Color::Hex(0xFF4A2A)));
    }
    p.Paint(Box(car.x - 40, car.y - 64, car.x + 40, car.y - 40, 3), Flat(Color::Hex(0xE6E9EE)));
    Outlined(p, Box(car.x - 30, car.y - 196, car.x + 30, car.y - 160, 8), Vertical(Color::Hex(0x59606B), Color::Hex(0x2A2E36), car.y - 196, car.y - 160), 4);
    Outlined(p, Circle(car + Vector2(0, -184), 10), Flat(Color::Hex(0x15171C)), 3);
    // Dust kicked up over the wheels. The lowest disc reaches 500 + 20 + 30 = 550, the edge of the
    // text strip.
    for (int i = 0; i < 8; ++i) p.Paint(Circle(car + Vector2(dice.Between(-150, 150), dice.Between(-10, 20)), dice.Between(14, 30)), Flat(Color::Hex(0xB09A7A, 0.22f)));
    Save(p, root, "Images/Story/opening_page_5");
}

void TheFinish(const std::filesystem::path& root) {
    Painter p(W, H);
    p.Paint(Box(-2, -2, W + 2, H + 2), Radial(Color::Hex(0x3A0E0E), Color::Hex(0x050305), {640, 330}, 760));
    // The road starts fully transparent at 420, so it emerges from the dark without a visible end.
    p.Paint(Polygon({{630, 420}, {650, 420}, {1000, H}, {280, H}}), Vertical(Color::Hex(0x23262B, 0.0f), Color::Hex(0x23262B), 420, H));
    // The box is centred on x = 640 and ends at y = 400, just above where the road begins to
    // appear.
    PaintWords(p, "DEADSHIFT", engine::FontFace::Japanese, 200, 230, 880, 170, BLOOD_TOP, BLOOD_BOTTOM, 8);
    Save(p, root, "Images/Story/opening_finish");
}

}  // namespace

// Each page has its own painter and, where it needs chance, its own seed, so the order is free and
// changing one page leaves the others alone. If a save throws, the pages after it are not painted.
void PaintStoryPages(const std::filesystem::path& root) {
    CityOverrun(root);
    TheGarage(root);
    TheFirstCar(root);
    TheGunBoltedOn(root);
    TheRoadOut(root);
    TheFinish(root);
}

}  // namespace picturegen
