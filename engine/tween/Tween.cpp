/*
 * Turns elapsed time into a loop number and an eased position, applies it, then reports finished
 * loops and completion. Advance and Complete both end in GoTo, which a Sequence also calls
 * directly. A killed tween stays killed, while a completed one can be rewound and played again.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete) Complete();
    // Set last, since GoTo does nothing on a killed tween and the completion would be lost.
    killed = true;
}

void Tween::Complete() {
    if (killed || completed || loops < 0) return;
    GoTo(FullLength(), true);
}

void Tween::Rewind() {
    elapsed = 0.0f;
    completed = false;
    completedLoops = 0;
}

void Tween::Advance(float dt) {
    if (!IsPlaying()) return;
    GoTo(elapsed + dt, true);
}

void Tween::GoTo(float at, bool fireCallbacks) {
    if (killed) return;
    if (!IsLinkAlive()) {
        killed = true;
        return;
    }
    elapsed = at < 0.0f ? 0.0f : at;
    if (elapsed < delay && !completed) return;
    if (!begun) {
        begun = true;
        OnBegin();
    }
    const float t = elapsed - delay;
    int loopIndex = 0;
    float fraction = 1.0f;
    bool finished = false;
    if (duration <= 0.0f) {
        loopIndex = loops < 0 ? 0 : loops - 1;
        finished = loops >= 0;
    } else {
        // With duration 2 and 3 loops, t = 5 gives loop 2 at fraction 0.5, and t = 6 finishes on
        // loop 2 at fraction 1.
        const int done = static_cast<int>(std::floor(t / duration));
        if (loops >= 0 && done >= loops) {
            loopIndex = loops - 1;
            finished = true;
        } else {
            loopIndex = done;
            fraction = (t - static_cast<float>(done) * duration) / duration;
        }
    }
    const int loopsNowDone = finished ? loops : loopIndex;
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
    const float position = backwards ? 1.0f - fraction : fraction;
    ApplyProgress(EvaluateEase(ease, position), loopIndex, fireCallbacks);
    // Applying the value may have destroyed the linked object, and then no callback may follow.
    if (!IsLinkAlive()) {
        killed = true;
        return;
    }
    // One long step can pass several loops; onStepComplete fires once for each.
    while (completedLoops < loopsNowDone) {
        ++completedLoops;
        if (fireCallbacks) Fire(onStepComplete);
    }
    if (loopsNowDone < completedLoops) completedLoops = loopsNowDone;  // a sequence went back
    if (finished && !completed) {
        completed = true;
        if (fireCallbacks) Fire(onComplete);
    } else if (!finished) {
        completed = false;
    }
}

}  // namespace engine
