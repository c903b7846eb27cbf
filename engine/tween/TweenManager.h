#pragma once
// Runs every tween of one world: a system the world runs (World::Tweens()), updated once per
// frame after the waiting tasks, with game time (held by time scale 0) or real time per tween. Finished and
// killed tweens are dropped; a tween whose linked object was destroyed stops silently.
// Tweens are not tied to scenes: link them to an object to end them with it.
//
// The helpers cover what the game animates: scale, local and world position, alpha and
// colour through a getter and setter, plain floats and integers, delayed calls, sequences.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Transform;

class TweenManager : public WorldSystem {
public:
    // A tween of any value through a getter and a setter.
    template <typename T>
    std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                      float durationSeconds) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, durationSeconds);
        Add(tween);
        return tween;
    }

    // Transforms; linked to the transform's object.
    std::shared_ptr<ValueTween<Vector3>> Scale(Transform& target, const Vector3& end, float durationSeconds);
    std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform& target, const Vector3& end, float durationSeconds);
    std::shared_ptr<ValueTween<Vector3>> Move(Transform& target, const Vector3& end, float durationSeconds);
    // A colour or only its alpha, through the owner's getter and setter; link it yourself.
    std::shared_ptr<ValueTween<Color>> ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                                               const Color& end, float durationSeconds);
    std::shared_ptr<ValueTween<float>> AlphaTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                                               float endAlpha, float durationSeconds);
    // A plain number from a start to an end, handed to a setter.
    std::shared_ptr<ValueTween<float>> Float(float from, float to, float durationSeconds, std::function<void(float)> setter);
    std::shared_ptr<ValueTween<int>> Int(int from, int to, float durationSeconds, std::function<void(int)> setter);
    // Runs the callback after the delay (game time unless realTime).
    std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);
    std::shared_ptr<Sequence> NewSequence();

    // Kills every tween linked to the object, or with the id; returns how many.
    int Kill(const Object& target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    void KillAll();
    int ActiveCount() const;

    // Advances every tween; the world calls this once per frame.
    void Update(float gameDelta, float realDelta);
    // The world's frame: Update with its clock's game and real frame time.
    void AfterUpdate(World& world) override;

private:
    void Add(std::shared_ptr<Tween> tween) { tweens.push_back(std::move(tween)); }

    std::vector<std::shared_ptr<Tween>> tweens;
};

}  // namespace engine
