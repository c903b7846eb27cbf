#pragma once
// A tween of one value through a getter and a setter: a float, an int (rounded), a Vector3
// (scale, position) or a Color. The start value is read when the tween first runs (after its
// delay), so tweens in a sequence continue from where the previous one left off.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <functional>

namespace engine {

namespace tween_detail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline int Lerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t))); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
template <typename T> T Add(const T& a, const T& b) { return a + b; }
template <typename T> T Sub(const T& a, const T& b) { return a - b; }
template <typename T> T Mul(const T& a, float s) { return static_cast<T>(a * s); }
}  // namespace tween_detail

template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter_, Setter setter_, T end, float durationSeconds)
        : Tween(durationSeconds), getter(std::move(getter_)), setter(std::move(setter_)), target(end) {}

    // Starts from this value instead of the current one.
    ValueTween& From(T value) {
        fromValue = value;
        hasFrom = true;
        return *this;
    }

protected:
    void OnBegin() override {
        start = hasFrom ? fromValue : (getter ? getter() : T{});
        end = relative ? tween_detail::Add(start, target) : target;
    }
    void ApplyProgress(float eased, int loopIndex, bool) override {
        if (!setter) return;
        T from = start;
        T to = end;
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            const T step = tween_detail::Mul(tween_detail::Sub(end, start), static_cast<float>(loopIndex));
            from = tween_detail::Add(from, step);
            to = tween_detail::Add(to, step);
        }
        setter(tween_detail::Lerp(from, to, eased));
    }

private:
    Getter getter;
    Setter setter;
    T target;
    T start{};
    T end{};
    T fromValue{};
    bool hasFrom = false;
};

// Waits, then runs its completion: a delayed call.
class DelayTween : public Tween {
public:
    explicit DelayTween(float seconds) : Tween(seconds) {}

protected:
    void ApplyProgress(float, int, bool) override {}
};

}  // namespace engine
