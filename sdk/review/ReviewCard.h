#pragma once
// The desktop review flow's rating card: a small panel over everything (sorting order 1900, above
// dialogs and below full-screen advertisements) with five stars and "Not now", over a dimmer that
// keeps clicks from the game. Picking a star or "Not now" closes it and runs `closed` once; the
// card then destroys itself.

#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class World;
}

namespace review_sdk {

class ReviewCard : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "CanvasReviewCard";
    static constexpr int SORTING_ORDER = 1900;

    static ReviewCard& Show(engine::World& world, std::function<void()> closed);
    void Close();

private:
    void Build();
    std::function<void()> closed;
    bool isClosed = false;
};

}  // namespace review_sdk
