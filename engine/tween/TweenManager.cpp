/*
 * Creates tweens, moves them once per frame and drops those that are done. The factory methods
 * build a tween around a getter and a setter, or around a bare delay, and AfterUpdate feeds Update
 * with the world's game and real frame times. A tween placed in a sequence is skipped and then
 * dropped from the list here, since the sequence holds it and sets its time.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ValueTween<Vector3>> TweenManager::Scale(Transform& target, const Vector3& end, float durationSeconds) {
    // The lambdas keep a bare pointer to the transform. The link set below guards it: GoTo checks
    // the link before it reads or writes a value.
    Transform* t = &target;
    auto tween = To<Vector3>([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end,
                             durationSeconds);
    tween->SetLink(target.GetGameObject());
    return tween;
}

std::shared_ptr<ValueTween<Vector3>> TweenManager::LocalMove(Transform& target, const Vector3& end, float durationSeconds) {
    Transform* t = &target;
    auto tween = To<Vector3>([t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); },
                             end, durationSeconds);
    tween->SetLink(target.GetGameObject());
    return tween;
}

std::shared_ptr<ValueTween<Vector3>> TweenManager::Move(Transform& target, const Vector3& end, float durationSeconds) {
    Transform* t = &target;
    auto tween = To<Vector3>([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end,
                             durationSeconds);
    tween->SetLink(target.GetGameObject());
    return tween;
}

std::shared_ptr<ValueTween<Color>> TweenManager::ColorTo(std::function<Color()> getter,
                                                         std::function<void(const Color&)> setter, const Color& end,
                                                         float durationSeconds) {
    // No link is set here, so a caller whose getter or setter refers to an object should call
    // SetLink on the result.
    return To<Color>(std::move(getter), std::move(setter), end, durationSeconds);
}

std::shared_ptr<ValueTween<float>> TweenManager::AlphaTo(std::function<Color()> getter,
                                                         std::function<void(const Color&)> setter, float endAlpha,
                                                         float durationSeconds) {
    auto get = [getter] { return getter().a; };
    // Rereads the colour on each step and replaces only its alpha, so changes made meanwhile to
    // the other channels are kept.
    auto set = [getter, setter](const float& a) { setter(getter().WithAlpha(a)); };
    return To<float>(get, set, endAlpha, durationSeconds);
}

std::shared_ptr<ValueTween<float>> TweenManager::Float(float from, float to, float durationSeconds,
                                                       std::function<void(float)> setter) {
    // There is no getter to read a start value from, so From supplies it before the first step. An
    // empty setter is allowed and makes the tween only pass time.
    auto tween = To<float>({}, [setter](const float& v) { if (setter) setter(v); }, to, durationSeconds);
    tween->From(from);
    return tween;
}

std::shared_ptr<ValueTween<int>> TweenManager::Int(int from, int to, float durationSeconds,
                                                   std::function<void(int)> setter) {
    auto tween = To<int>({}, [setter](const int& v) { if (setter) setter(v); }, to, durationSeconds);
    tween->From(from);
    return tween;
}

// The callback is the tween's completion, so it runs on the first update that reaches the delay:
// with 1 s and frames of 0.4 s, that is the third, at 1.2 s. It has no link unless the caller sets
// one.
std::shared_ptr<Tween> TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    auto tween = std::make_shared<DelayTween>(seconds);
    tween->OnComplete(std::move(callback)).SetUpdate(realTime).SetEase(Ease::Linear);
    Add(tween);
    return tween;
}

std::shared_ptr<Sequence> TweenManager::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    for (auto& t : tweens)
        if (t->IsActive() && t->Linked(target.Life().get())) {
            // With complete, an endless tween is still killed and counted, but it keeps its
            // current value because Complete skips it.
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    int count = 0;
    for (auto& t : tweens)
        if (t->IsActive() && t->Id() == id) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

void TweenManager::KillAll() {
    // Callers and sequences may still hold these tweens, so each is marked killed before the list
    // lets go of it. No completion runs.
    for (auto& t : tweens) t->Kill(false);
    tweens.clear();
}

int TweenManager::ActiveCount() const {
    // Children count through their sequence: one that holds three tweens adds 1, not 4.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const auto& t) { return t->IsActive() && !t->InSequence(); }));
}

void TweenManager::Update(float gameDelta, float realDelta) {
    // Index loop: a callback may start new tweens, which first move next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the tween itself, not to its slot in the list, so growth of the list during a
        // callback does not disturb it.
        Tween& t = *tweens[i];
        if (t.InSequence() || !t.IsActive()) continue;
        if (!t.IsLinkAlive()) {
            // The target is gone, so the tween ends without a jump to its end or a completion.
            t.Kill();
            continue;
        }
        t.Advance(t.UsesRealTime() ? realDelta : gameDelta);
    }
    // Erasing waits until the loop is over, because removing entries earlier would shift the
    // indices still to be visited.
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->InSequence(); });
}

void TweenManager::AfterUpdate(World& world) {
    Update(world.GetClock().DeltaTime(), world.GetClock().UnscaledDeltaTime());
}

}  // namespace engine
