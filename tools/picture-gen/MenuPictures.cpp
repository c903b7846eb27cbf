// The pictures of the menu scene: the city at dusk behind the stage carousel, the carousel's
// chevrons, the dark cover over a difficulty button that is not selected, the quest badge
// and the icons of the garage, quest and option buttons. Same outlined, top-lit style as
// the icons.
#include "tools/picture-gen/Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace picturegen {

namespace {

constexpr float PI = 3.14159265358979f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Sheen(Painter& p, const Shape& shape, float y0, float y1) {
    p.Paint(shape, Vertical(Color(1, 1, 1, 0.4f), Color(1, 1, 1, 0.0f), y0, y1));
}

// The menu's backdrop: a dusk sky over a ruined skyline, a road running to the horizon with
// its yellow centre line, and a few figures shambling on it.
void Backdrop(const std::filesystem::path& root) {
    constexpr int W = 640, H = 360;
    constexpr float HORIZON = 232;
    Painter p(W, H);
    p.Paint([](Vector2) { return -1.0f; },
            [](Vector2 q) {
                const float t = std::clamp(q.y / HORIZON, 0.0f, 1.0f);
                const Color high = Color::Hex(0x1E1438), mid = Color::Hex(0x7A2E4A), low = Color::Hex(0xF08A3C);
                return t < 0.6f ? Mix(high, mid, t / 0.6f) : Mix(mid, low, (t - 0.6f) / 0.4f);
            });
    // A low, swollen sun.
    p.Paint(Circle({470, HORIZON - 18}, 46), Radial(Color::Hex(0xFFE7A0), Color::Hex(0xF07A2C, 0.0f), {470, HORIZON - 18}, 80));
    p.Paint(Circle({470, HORIZON - 18}, 30), Flat(Color::Hex(0xFFD27A, 0.9f)));
    // Two rows of towers: the far row pale in the haze, the near one black with a few lit
    // windows and broken tops.
    unsigned seed = 7u;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (float x = -10; x < W; x += next(26, 48)) {
        const float w = next(22, 44), h = next(40, 110);
        p.Paint(RoundedBox({x + w / 2, HORIZON - h / 2}, {w / 2, h / 2}, 1), Flat(Color::Hex(0x4A2A4E, 0.85f)));
    }
    for (float x = -6; x < W; x += next(34, 62)) {
        const float w = next(28, 56), h = next(30, 92);
        const Shape tower = Cut(RoundedBox({x + w / 2, HORIZON - h / 2 + 2}, {w / 2, h / 2}, 1),
                                Polygon({{x + w * 0.4f, HORIZON - h - 2}, {x + w + 2, HORIZON - h - 2},
                                         {x + w + 2, HORIZON - h + next(6, 18)}}));
        p.Paint(tower, Flat(Color::Hex(0x140E1C)));
        for (float wy = HORIZON - h + 12; wy < HORIZON - 8; wy += 10)
            for (float wx = x + 5; wx < x + w - 5; wx += 9)
                if (next(0, 1) > 0.82f) p.Paint(RoundedBox({wx, wy}, {2, 3}, 0.5f), Flat(Color::Hex(0xFFC860, 0.9f)));
    }
    // Ground and road in perspective.
    p.Paint([](Vector2 q) { return HORIZON - q.y; }, Vertical(Color::Hex(0x2A2030), Color::Hex(0x0E0B12), HORIZON, H));
    const float cx = W * 0.5f;
    p.Paint(Polygon({{cx - 14, HORIZON}, {cx + 14, HORIZON}, {cx + 300, H + 2}, {cx - 300, H + 2}}),
            Vertical(Color::Hex(0x3A3440), Color::Hex(0x1C1A20), HORIZON, H));
    for (int i = 0; i < 7; ++i) {
        const float t0 = std::pow(i / 7.0f, 1.8f), t1 = std::pow((i + 0.5f) / 7.0f, 1.8f);
        const float y0 = HORIZON + (H - HORIZON) * t0, y1 = HORIZON + (H - HORIZON) * t1;
        const float w0 = 0.6f + 5 * t0, w1 = 0.6f + 5 * t1;
        p.Paint(Polygon({{cx - w0, y0}, {cx + w0, y0}, {cx + w1, y1}, {cx - w1, y1}}), Flat(Color::Hex(0xF2C230, 0.9f)));
    }
    // Silhouettes on the road: a head, a hunched body and reaching arms each.
    const struct {
        float x, y, s;
    } walkers[] = {{cx - 70, HORIZON + 40, 0.6f}, {cx + 40, HORIZON + 26, 0.45f}, {cx + 120, HORIZON + 70, 0.9f},
                   {cx - 160, HORIZON + 96, 1.1f}};
    for (const auto& z : walkers) {
        const Shape zombie = Union(Union(Circle({z.x + 3 * z.s, z.y - 30 * z.s}, 6 * z.s),
                                         Capsule({z.x, z.y - 22 * z.s}, {z.x - 2 * z.s, z.y}, 7 * z.s)),
                                   Union(Capsule({z.x, z.y - 20 * z.s}, {z.x + 16 * z.s, z.y - 22 * z.s}, 2.5f * z.s),
                                         Capsule({z.x - 2 * z.s, z.y}, {z.x + 4 * z.s, z.y + 12 * z.s}, 3 * z.s)));
        p.Paint(zombie, Flat(Color::Hex(0x0A080C)));
    }
    // A dark band at the top and bottom so the header and the buttons read well.
    p.Paint([](Vector2 q) { return q.y - 40; }, Vertical(Color(0, 0, 0, 0.45f), Color(0, 0, 0, 0), 0, 40));
    p.Paint([](Vector2 q) { return H - 70 - q.y; }, Vertical(Color(0, 0, 0, 0), Color(0, 0, 0, 0.5f), H - 70, H));
    Save(p, root, "Images/UI/Top/background");
}

void Chevron(const std::filesystem::path& root, const char* name, bool pointsRight) {
    constexpr int S = 128;
    Painter p(S, S);
    const float dir = pointsRight ? 1.0f : -1.0f;
    const float c = S * 0.5f;
    const Shape chevron = Union(Capsule({c - 20 * dir, 22}, {c + 24 * dir, 64}, 15),
                                Capsule({c + 24 * dir, 64}, {c - 20 * dir, 106}, 15));
    Body(p, chevron, Vertical(AMBER_TOP, AMBER_BOTTOM, 8, 120), 6);
    Sheen(p, chevron, 8, 64);
    Save(p, root, std::string("Images/UI/Top/") + name);
}

// Laid over a difficulty button that is not selected; the same rounded face as the buttons.
void ButtonMask(const std::filesystem::path& root) {
    constexpr int W = 240, H = 96;
    Painter p(W, H);
    p.Paint(RoundedBox({W / 2.0f, H / 2.0f + 1}, {W / 2.0f - 5, H / 2.0f - 8}, 27), Flat(Color::Hex(0x0B0D12, 0.62f)));
    Save(p, root, "Images/UI/Top/button_mask");
}

void Badge(const std::filesystem::path& root) {
    constexpr int S = 64;
    Painter p(S, S);
    const Shape dot = Circle({S / 2.0f, S / 2.0f}, 24);
    Body(p, dot, Vertical(BLOOD_TOP, BLOOD_BOTTOM, 6, 58), 4);
    Sheen(p, dot, 6, 32);
    Save(p, root, "Images/UI/Top/badge");
}

void GarageIcon(const std::filesystem::path& root) {
    constexpr int S = 128;
    Painter p(S, S);
    // A spanner across the icon: a long handle with an open jaw at the top end.
    const Shape jaw = Cut(Circle({84, 40}, 26), Union(RoundedBox({96, 28}, {12, 9}, 2), Circle({84, 40}, 9)));
    const Shape spanner = Union(Capsule({30, 100}, {76, 50}, 11), jaw);
    Body(p, spanner, Vertical(STEEL_TOP, STEEL_BOTTOM, 12, 116));
    Sheen(p, spanner, 12, 60);
    Save(p, root, "Images/UI/Top/icon_garage");
}

void QuestIcon(const std::filesystem::path& root) {
    constexpr int S = 128;
    Painter p(S, S);
    const Shape board = RoundedBox({64, 70}, {38, 46}, 8);
    Body(p, board, Vertical(Color::Hex(0xF4EEDC), Color::Hex(0xC9BE9E), 24, 116));
    Body(p, RoundedBox({64, 26}, {20, 9}, 4), Vertical(STEEL_TOP, STEEL_BOTTOM, 16, 36), 4);
    for (int i = 0; i < 3; ++i) {
        const float y = 54 + i * 22.0f;
        p.Paint(Union(Capsule({38, y}, {44, y + 6}, 3), Capsule({44, y + 6}, {54, y - 6}, 3)), Flat(Color::Hex(0x3FA02A)));
        p.Paint(Capsule({62, y}, {88, y}, 3), Flat(Color::Hex(0x5A5242)));
    }
    Save(p, root, "Images/UI/Top/icon_quest");
}

void OptionIcon(const std::filesystem::path& root) {
    constexpr int S = 128;
    Painter p(S, S);
    const Vector2 c{64, 64};
    Shape gear = Circle(c, 38);
    for (int i = 0; i < 8; ++i) {
        const float a = i * PI / 4.0f;
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        gear = Union(gear, Polygon({c + d * 30 + n * 11, c + d * 52 + n * 8, c + d * 52 - n * 8, c + d * 30 - n * 11}));
    }
    gear = Cut(gear, Circle(c, 15));
    Body(p, gear, Vertical(STEEL_TOP, STEEL_BOTTOM, 10, 118));
    Sheen(p, gear, 10, 64);
    Save(p, root, "Images/UI/Top/icon_option");
}

}  // namespace

void PaintMenuPictures(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Images/UI/Top");
    Backdrop(root);
    Chevron(root, "arrow_next", true);
    Chevron(root, "arrow_prev", false);
    ButtonMask(root);
    Badge(root);
    GarageIcon(root);
    QuestIcon(root);
    OptionIcon(root);
}

}  // namespace picturegen
