#pragma once
// The desktop review flow's rating card: a small panel over everything (sorting order 1900, above
// dialogs and below full-screen advertisements) with five stars and "Not now", over a dimmer that
// keeps clicks from the game. Picking a star or "Not now" closes it and runs `closed` once; the
// card then destroys itself. A store's own card speaks the device's language; this one speaks
// the game's, with the texts the game hands it.

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace review_sdk {

// What the card says; English unless the game gives its own language's texts.
struct ReviewCardTexts {
    std::string title = "Enjoying DEADSHIFT?";
    std::string line = "Tap a star to rate it in the store.";
    std::string notNow = "Not now";
};

class ReviewCard : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "CanvasReviewCard";
    static constexpr int SORTING_ORDER = 1900;

    static ReviewCard& Show(engine::World& world, const ReviewCardTexts& texts, std::function<void()> closed);
    void Close();

private:
    void Build(const ReviewCardTexts& texts);
    std::function<void()> closed;
    bool isClosed = false;
};

}  // namespace review_sdk
