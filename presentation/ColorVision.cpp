/*
 * Recolours single sRGB colours or whole pictures for a chosen deficiency, and measures how
 * different two sRGB colours look. Both paths first undo the sRGB curve with ToLinear, since the
 * matrices and the step to XYZ hold for linear light only. The simulation then multiplies and
 * returns through ToSrgb, while the difference goes on to Lab and the CIEDE2000 formula. No state
 * is kept between calls.
 */
#include "presentation/ColorVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace color_vision {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix PROTANOPIA{{{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}}};
// Each row of the three matrices sums to 1 within rounding (here 0.367322 + 0.860646 - 0.227968 =
// 1), which keeps black, white and greys unchanged. An edited entry must keep that sum.
constexpr Matrix DEUTERANOPIA{{{0.367322f, 0.860646f, -0.227968f},
                               {0.280085f, 0.672501f, 0.047413f},
                               {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix TRITANOPIA{{{1.255528f, -0.076749f, -0.178779f},
                             {-0.078411f, 0.930809f, 0.147602f},
                             {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
    // The matrices can push a channel outside [0, 1]: pure red under PROTANOPIA gives -0.003882 in
    // blue. Unclamped, that would reach the picture version as -13 and wrap to 243 in eight bits.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

struct Lab {
    double L, a, b;
};

Lab ToLab(Rgb c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // 0.95047 and 1.08883 are the D65 white point, whose Y is 1, so white comes out at about x = y
    // = z = 1, that is L 100 with a and b near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is too steep near zero, so small values follow a straight line that meets it
    // at 0.008856. Black gives 16/116, hence L 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double rad) { return rad * 180.0 / std::numbers::pi; }
double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

Rgb Simulate(Rgb color, Deficiency deficiency) {
    // Returns the colour untouched by rounding, and has to come first because the choice below
    // takes whatever is left for TRITANOPIA.
    if (deficiency == Deficiency::NONE) return color;
    const Matrix& m = deficiency == Deficiency::PROTANOPIA ? PROTANOPIA
                      : deficiency == Deficiency::DEUTERANOPIA ? DEUTERANOPIA
                                                               : TRITANOPIA;
    const float in[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2])};
}

float DeltaE2000(Rgb first, Rgb second) {
    const Lab p = ToLab(first), q = ToLab(second);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colours: near zero chroma g is 0.5, so a grows by half, and
    // for strong chroma g approaches 0.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        const double h = Degrees(std::atan2(b, a));
        // atan2 answers in -180 to 180 degrees; the hue is wanted from 0 to 360, so -90 becomes
        // 270.
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0.0;
    // A grey has no hue, so with zero chroma on either side the hue difference stays 0.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: from 350 to 10 the plain difference is -340,
        // which becomes 20.
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0, cMean = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        // Hues more than 180 apart need their mean across the 0/360 seam: for 350 and 10 the plain
        // mean is 180, the opposite side, while (360 - 360) / 2 gives 0.
        if (std::fabs(h1 - h2) <= 180.0) hMean = (h1 + h2) / 2.0;
        else hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cMean, sh = 1.0 + 0.015 * cMean * t;
    // Ties the chroma and hue terms together for blues: dTheta peaks at 30 for a mean hue of 275
    // and falls off quickly, so rt is close to 0 elsewhere.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    return static_cast<float>(
        std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh)));
}

void Simulate(engine::PixelBuffer& picture, Deficiency deficiency) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            engine::Pixel& px = picture.At(x, y);
            const Rgb seen = Simulate({px.r / 255.0f, px.g / 255.0f, px.b / 255.0f}, deficiency);
            // Rounds to the nearest step, as plain truncation would darken values that land just
            // below a whole number. ToSrgb's clamp keeps the result within 0 to 255.
            px.r = static_cast<std::uint8_t>(std::lround(seen.r * 255.0f));
            px.g = static_cast<std::uint8_t>(std::lround(seen.g * 255.0f));
            px.b = static_cast<std::uint8_t>(std::lround(seen.b * 255.0f));
        }
    }
}

}  // namespace color_vision
