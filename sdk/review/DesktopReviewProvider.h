#pragma once
// The desktop's stand-in for the store review flow: the request succeeds (or, with the
// development option `--review-fails`, reports an error), and the launch shows a small rating
// card over the game, five stars and "Not now", which completes the flow when the player picks
// a star or leaves. Nothing is sent anywhere.

#include "sdk/review/ReviewCard.h"
#include "sdk/review/ReviewProvider.h"

#include <functional>

namespace engine {
class World;
}

namespace review_sdk {

class DesktopReviewProvider : public ReviewProvider {
public:
    // texts is asked each time the card opens, so it follows a change of language.
    using TextsSource = std::function<ReviewCardTexts()>;
    DesktopReviewProvider(engine::World& world, bool requestFails, TextsSource texts = {});
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

private:
    engine::World& world;
    bool requestFails;
    TextsSource texts;
};

}  // namespace review_sdk
