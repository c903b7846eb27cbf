#pragma once
// Easing curves: the standard formulas (Penner's), mapping a time fraction in [0, 1] to a
// progress fraction (0 at 0, 1 at 1; Back curves overshoot). DEFAULT_EASE is what a tween
// uses unless told otherwise.

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

}  // namespace engine
