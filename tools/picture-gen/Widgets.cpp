// The pictures the widgets are made of: buttons in the game's colours and a disabled grey,
// dialog panels and their header, item frames, slider, toggle, input field and scrollbar
// parts, and the race's RPM half-dial with its shift-zone rings. Stretchable pictures keep
// their rounded corners inside a border of WIDGET_SLICE_BORDER pixels, so widgets draw them
// nine-sliced.
#include "tools/picture-gen/Pictures.h"
#include "presentation/ShiftZonePalette.h"

#include <cmath>
#include <string>

namespace picturegen {

namespace {

constexpr float PI = 3.14159265358979f;

void Framed(Painter& p, const Shape& shape, const Fill& fill, float outline) {
    p.Paint(Grow(shape, outline), Flat(OUTLINE));
    p.Paint(shape, fill);
}

void Button(const std::filesystem::path& root, const char* name, Color top, Color bottom) {
    constexpr int W = 240, H = 96;
    Painter p(W, H);
    // The button's lip: a darker base below the face gives it depth.
    p.Paint(RoundedBox({W / 2.0f, H / 2.0f + 3}, {W / 2.0f - 4, H / 2.0f - 7}, 28), Flat(OUTLINE));
    const Shape face = RoundedBox({W / 2.0f, H / 2.0f - 2}, {W / 2.0f - 9, H / 2.0f - 13}, 24);
    p.Paint(RoundedBox({W / 2.0f, H / 2.0f + 2}, {W / 2.0f - 9, H / 2.0f - 13}, 24), Flat(bottom * Color(0.6f, 0.6f, 0.6f)));
    p.Paint(face, Vertical(top, bottom, 12, H - 12));
    p.Paint(RoundedBox({W / 2.0f, 26}, {W / 2.0f - 22, 9}, 9), Flat(Color(1, 1, 1, 0.28f)));
    Save(p, root, std::string("Images/UI/Common/") + name);
}

void Panel(const std::filesystem::path& root) {
    constexpr int S = 256;
    Painter p(S, S);
    const Shape panel = RoundedBox({S / 2.0f, S / 2.0f}, {S / 2.0f - 8, S / 2.0f - 8}, 32);
    Framed(p, panel, Vertical(SLATE_TOP, SLATE_BOTTOM, 0, S), 5);
    // A hazard stripe along the inner rim: the game's warning-tape motif.
    p.Paint(Cut(RoundedBox({S / 2.0f, S / 2.0f}, {S / 2.0f - 14, S / 2.0f - 14}, 26),
                RoundedBox({S / 2.0f, S / 2.0f}, {S / 2.0f - 18, S / 2.0f - 18}, 22)),
            Flat(Color::Hex(0xF2C230, 0.85f)));
    Save(p, root, "Images/UI/Common/panel_dialog");

    Painter header(256, 80);
    const Shape ribbon = RoundedBox({128, 40}, {118, 30}, 14);
    Framed(header, ribbon, Vertical(AMBER_TOP, AMBER_BOTTOM, 10, 70), 5);
    header.Paint(RoundedBox({128, 24}, {104, 7}, 7), Flat(Color(1, 1, 1, 0.25f)));
    Save(header, root, "Images/UI/Common/panel_header");

    Painter frame(192, 192);
    Framed(frame, RoundedBox({96, 96}, {86, 86}, 24), Vertical(Color::Hex(0x4A5466), Color::Hex(0x2C323D), 0, 192),
           4);
    Save(frame, root, "Images/UI/Common/frame_item");
}

void Controls(const std::filesystem::path& root) {
    {
        Painter p(128, 32);
        Framed(p, RoundedBox({64, 16}, {60, 12}, 12), Flat(Color::Hex(0x0F1116)), 3);
        Save(p, root, "Images/UI/Common/slider_track");
    }
    {
        Painter p(128, 32);
        p.Paint(RoundedBox({64, 16}, {60, 12}, 12), Vertical(TOXIC_TOP, TOXIC_BOTTOM, 4, 28));
        Save(p, root, "Images/UI/Common/slider_fill");
    }
    {
        Painter p(64, 64);
        Framed(p, Circle({32, 32}, 24), Radial(Color::White(), STEEL_BOTTOM, {26, 24}, 34), 4);
        Save(p, root, "Images/UI/Common/slider_knob");
    }
    for (bool on : {true, false}) {
        Painter p(128, 64);
        Framed(p, RoundedBox({64, 32}, {58, 26}, 26),
               on ? Vertical(TOXIC_TOP, TOXIC_BOTTOM, 6, 58) : Flat(Color::Hex(0x3A3F47)), 4);
        Framed(p, Circle({on ? 94.0f : 34.0f, 32}, 20), Radial(Color::White(), STEEL_BOTTOM, {on ? 88.0f : 28.0f, 26}, 30),
               3);
        Save(p, root, on ? "Images/UI/Common/toggle_on" : "Images/UI/Common/toggle_off");
    }
    {
        Painter p(256, 72);
        Framed(p, RoundedBox({128, 36}, {122, 30}, 14), Vertical(Color::Hex(0xF4F6FA), Color::Hex(0xD6DCE6), 6, 66), 4);
        Save(p, root, "Images/UI/Common/input_field");
    }
    {
        Painter p(24, 128);
        p.Paint(RoundedBox({12, 64}, {8, 60}, 8), Flat(Color::Hex(0x0F1116, 0.7f)));
        Save(p, root, "Images/UI/Common/scrollbar_track");
    }
    {
        Painter p(24, 128);
        p.Paint(RoundedBox({12, 64}, {7, 58}, 7), Vertical(STEEL_TOP, STEEL_BOTTOM, 0, 128));
        Save(p, root, "Images/UI/Common/scrollbar_handle");
    }
}

// The RPM meter is a half dial over the top: 0 RPM at the left, 8000 at the right, turning
// clockwise. The zone rings are whole rings; the race shows a part of each with a radial
// fill (an arc from the left, clockwise) turned to the zone's lower RPM.
void Meter(const std::filesystem::path& root) {
    constexpr int S = 512;
    constexpr float R = 240;
    const Vector2 c{S / 2.0f, S / 2.0f};
    {
        Painter p(S, S);
        const Shape upperHalf = [c](Vector2 q) { return q.y - c.y; };
        const Shape dial = Cut(Circle(c, R), [&](Vector2 q) { return -upperHalf(q); });
        Framed(p, dial, Radial(Color::Hex(0x2A303A), Color::Hex(0x13161B), c, R), 6);
        p.Paint(Cut(Ring(c, R - 70, R - 60), [&](Vector2 q) { return -upperHalf(q); }), Flat(Color::Hex(0x5A6270)));
        // Ticks every 500 RPM, long ones every 1000, the last two thousand in red.
        for (int i = 0; i <= 16; ++i) {
            const float a = PI + PI * i / 16.0f;  // from the left, clockwise over the top
            const Vector2 dir{std::cos(a), std::sin(a)};
            const float inner = i % 2 == 0 ? R - 52 : R - 36;
            const Color tick = i >= 12 ? Color::Hex(0xFF4A3A) : Color::Hex(0xE6E9EE);
            p.Paint(Capsule(c + dir * inner, c + dir * (R - 16), i % 2 == 0 ? 4.0f : 2.5f), Flat(tick));
            if (i % 2 == 0) {
                const std::string label = std::to_string(i / 2);
                const Vector2 at = c + dir * (R - 96);
                PaintWords(p, label, engine::FontFace::Japanese, at.x - 18, at.y - 18, 36, 36, Color::White(),
                           Color::Hex(0xB8C0CC), 3);
            }
        }
        p.Paint(Circle(c, 22), Flat(Color::Hex(0x0B0D10)));
        Save(p, root, "Images/UI/Meter/meter_dial");
    }
    // The zones differ in shape as well as colour: GOOD a thinner band hatched across, PERFECT
    // a wider solid band standing out on both sides, each in both palettes.
    namespace zp = shift_zone_palette;
    const auto hatched = [c](Color color) {
        return Fill([c, color](Vector2 q) {
            const bool stripe = std::fmod(std::fabs(q.x + q.y), 18.0f) < 9.0f;
            return stripe ? color : color.WithAlpha(color.a * 0.45f);
        });
    };
    const struct {
        const char* path;
        bool perfect;
        std::uint32_t rgb;
        float alpha;
    } zones[] = {{zp::SPRITE_GOOD, false, zp::STANDARD.good, zp::STANDARD.goodAlpha},
                 {zp::SPRITE_PERFECT, true, zp::STANDARD.perfect, zp::STANDARD.perfectAlpha},
                 {zp::SPRITE_GOOD_SAFE, false, zp::COLOR_BLIND_SAFE.good, zp::COLOR_BLIND_SAFE.goodAlpha},
                 {zp::SPRITE_PERFECT_SAFE, true, zp::COLOR_BLIND_SAFE.perfect, zp::COLOR_BLIND_SAFE.perfectAlpha}};
    for (const auto& z : zones) {
        Painter p(S, S);
        const Color color = Color::Hex(z.rgb, z.alpha);
        if (z.perfect) p.Paint(Ring(c, R - 66, R - 1), Flat(color));
        else p.Paint(Ring(c, R - 54, R - 14), hatched(color));
        Save(p, root, z.path);
    }
    {
        // The PERFECT zone's marker: a small white wedge pointing down at the band, outlined dark.
        Painter p(48, 40);
        Framed(p, Polygon({{6, 6}, {42, 6}, {24, 34}}), Flat(Color::White()), 3);
        Save(p, root, zp::SPRITE_PERFECT_MARKER);
    }
    {
        Painter p(256, 32);
        Framed(p, Polygon({{8, 16}, {200, 10}, {248, 16}, {200, 22}}), Vertical(Color::Hex(0xFF8A6A), BLOOD_BOTTOM, 8, 24),
               2);
        Save(p, root, "Images/UI/Meter/meter_needle");
    }
}

}  // namespace

void PaintWidgets(const std::filesystem::path& root) {
    Button(root, "button_green", TOXIC_TOP, TOXIC_BOTTOM);
    Button(root, "button_blue", SKY_TOP, SKY_BOTTOM);
    Button(root, "button_red", BLOOD_TOP, BLOOD_BOTTOM);
    Button(root, "button_yellow", GOLD_TOP, GOLD_BOTTOM);
    Button(root, "button_gray", Color::Hex(0x8A919C), Color::Hex(0x4A5058));
    Panel(root);
    Controls(root);
    Meter(root);
}

}  // namespace picturegen
