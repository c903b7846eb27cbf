/*
 * Maps a time fraction to eased progress with one closed formula per curve; the InOut curves join
 * two halves at t = 0.5. Tween::GoTo calls it on each step it applies and hands the result to
 * ApplyProgress.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float EvaluateEase(Ease ease, float t) {
    // Keeps the square roots of the Circ curves real and pins times outside the range to the end
    // values.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    // Sets the depth of the overshoot: InBack dips to about -0.1 near t = 0.42 before it rises.
    constexpr float back = 1.70158f;
    constexpr float backInOut = back * 1.525f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        // The power alone would give 2^-10, about 0.001, at t = 0, so the start is returned as an
        // exact 0.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::OutBack: return 1.0f + (back + 1.0f) * std::pow(t - 1.0f, 3.0f) + back * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((backInOut + 1.0f) * 2.0f * t - backInOut)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((backInOut + 1.0f) * (t * 2.0f - 2.0f) + backInOut) + 2.0f) / 2.0f;
    }
    // Reached only by a value that names no enumerator, which then eases linearly.
    return t;
}

}  // namespace engine
