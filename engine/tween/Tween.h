#pragma once
// One tween: a value (or a timeline, see Sequence) animated over a duration with an easing
// curve, an optional start delay, loops (Restart, Yoyo or Incremental; -1 loops forever),
// completion callbacks and game-time or real-time updates. Created by the TweenManager and
// owned by it (or by the Sequence it was appended to); callers may keep the shared_ptr to
// adjust, pause or kill it. Settings return the tween so they chain.
//
// Lifetime binding: SetLink(object) ties the tween to a game object or component; once that
// is destroyed the tween stops and none of its callbacks ever run. Tweens made by the
// helpers on transforms are linked to their object already.

#include "engine/util/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease value) { ease = value; return *this; }
    Tween& SetDelay(float seconds) { delay = seconds > 0.0f ? seconds : 0.0f; return *this; }
    // loops: how many times the tween plays (1 = once); -1 forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count == 0 ? 1 : count;
        loopType = type;
        return *this;
    }
    // The end value is an offset from the value the tween starts from.
    Tween& SetRelative(bool value = true) { relative = value; return *this; }
    // Real time: keeps running while the time scale is 0 (pause menus, the tutorial).
    Tween& SetUpdate(bool realTime) { unscaled = realTime; return *this; }
    Tween& SetLink(const Object& target) { link = target.Life(); linked = true; return *this; }
    Tween& SetId(std::string value) { id = std::move(value); return *this; }
    Tween& OnComplete(std::function<void()> callback) { onComplete = std::move(callback); return *this; }
    // After every finished loop (also the last).
    Tween& OnStepComplete(std::function<void()> callback) { onStepComplete = std::move(callback); return *this; }

    void Pause() { playing = false; }
    void Play() { playing = true; }
    // Stops the tween; with complete, it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    // Jumps to the end (not possible for endless loops, which are left as they are).
    void Complete();

    bool IsActive() const { return !killed && !completed; }
    bool IsPlaying() const { return IsActive() && playing; }
    bool IsComplete() const { return completed; }
    bool IsLinkAlive() const { return !linked || (link && link->alive); }
    bool UsesRealTime() const { return unscaled; }
    const std::string& Id() const { return id; }
    int CompletedLoops() const { return completedLoops; }
    float Duration() const { return duration; }  // s, one loop
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    // Delay plus all loops (s); endless loops count as one.
    float FullLength() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
    bool Linked(const LifeToken* token) const { return linked && link.get() == token; }

    // Moves the tween on by dt seconds (the manager does this once per frame).
    void Advance(float dt);
    // Places the tween at this time since it was started (delay included); used by sequences.
    void GoTo(float elapsedSeconds, bool fireCallbacks);
    // Starts a fresh pass (a sequence's next loop), keeping the captured start values.
    void Rewind();
    bool InSequence() const { return inSequence; }

protected:
    explicit Tween(float durationSeconds) : duration(durationSeconds > 0.0f ? durationSeconds : 0.0f) {}
    // First reached: capture the start value.
    virtual void OnBegin() {}
    // Apply the eased progress (0-1, may overshoot) of loop number loopIndex (0-based).
    virtual void ApplyProgress(float eased, int loopIndex, bool fireCallbacks) = 0;

    Ease ease = DEFAULT_EASE;
    bool relative = false;
    LoopType loopType = LoopType::Restart;

private:
    friend class Sequence;
    friend class TweenManager;

    void Fire(const std::function<void()>& callback) const {
        if (callback && IsLinkAlive()) callback();
    }

    float duration;      // s, one loop
    float delay = 0.0f;  // s
    int loops = 1;
    bool unscaled = false;
    bool playing = true;
    bool begun = false;
    bool completed = false;
    bool killed = false;
    bool inSequence = false;
    bool linked = false;
    std::shared_ptr<LifeToken> link;
    std::string id;
    float elapsed = 0.0f;  // s since start, delay included
    int completedLoops = 0;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
};

}  // namespace engine
