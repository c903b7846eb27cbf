#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween (with its own
// loops, yoyo, delay, link and completion). Append places after everything so far, Join
// alongside the last appended, Insert at a time. A tween added to a sequence is driven by it
// alone. The default ease of a sequence is Linear (its children keep their own).

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() : Tween(0.0f) { ease = Ease::Linear; }

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float atSeconds, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

protected:
    void ApplyProgress(float eased, int loopIndex, bool fireCallbacks) override;

private:
    struct Item {
        float at;  // s from the sequence's start
        std::shared_ptr<Tween> tween;
    };
    void Place(float at, std::shared_ptr<Tween> tween);

    std::vector<Item> items;
    float lastAppendAt = 0.0f;
    int lastLoop = -1;
    float lastTime = 0.0f;
};

}  // namespace engine
