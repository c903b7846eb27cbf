/*
 * Lays tweens out on one timeline and, as the sequence moves, turns its time into a local time for
 * its children through GoTo. The duration is both the length of one loop and the spot for the next
 * Append, while lastAppendAt marks where Join goes.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/ValueTween.h"

#include <algorithm>

namespace engine {

void Sequence::Place(float at, std::shared_ptr<Tween> tween) {
    if (!tween) return;
    tween->inSequence = true;
    tween->Rewind();
    // The child's length is read once, here, so its delay and loops must be set before it is
    // added.
    duration = std::max(duration, at + tween->FullLength());
    items.push_back({at, std::move(tween)});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    lastAppendAt = duration;
    Place(duration, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Place(lastAppendAt, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, std::shared_ptr<Tween> tween) {
    Place(std::max(0.0f, atSeconds), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // After a 2 s Append, a 1 s interval puts a Join at 2 and the next Append at 3.
    lastAppendAt = duration;
    duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto call = std::make_shared<DelayTween>(0.0f);
    call->OnComplete(std::move(callback));
    Place(duration, std::move(call));
    return *this;
}

void Sequence::ApplyProgress(float eased, int loopIndex, bool fireCallbacks) {
    const float time = eased * duration;
    if (loopIndex != lastLoop && loopType != LoopType::Yoyo) {
        // A Restart loop plays the children afresh.
        for (auto& item : items) item.tween->Rewind();
    }
    // A Restart loop jumps from, say, 1.9 to 0.1 yet plays forward, so a new loop takes its
    // direction from the loop type and number, not from the time.
    const bool forward = loopIndex != lastLoop ? (loopType != LoopType::Yoyo || loopIndex % 2 == 0) : time >= lastTime;
    lastLoop = loopIndex;
    lastTime = time;
    // Forward in placement order, backward in reverse, so overlapping moves end right.
    auto visit = [&](Item& item) {
        Tween& t = *item.tween;
        if (t.killed) return;
        const float local = time - item.at;
        // A child not yet reached must not begin, because beginning captures its start value; one
        // already begun is set back to 0.
        if (local < 0.0f && !t.begun) return;
        t.GoTo(std::clamp(local, 0.0f, t.FullLength()), fireCallbacks && forward);
    };
    if (forward)
        for (auto& item : items) visit(item);
    else
        for (auto it = items.rbegin(); it != items.rend(); ++it) visit(*it);
}

}  // namespace engine
