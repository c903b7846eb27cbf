#pragma once
// The desktop's stand-in for the store review flow: the request succeeds (or, with the
// development option `--review-fails`, reports an error), and the launch shows a small rating
// card over the game, five stars and "Not now", which completes the flow when the player picks
// a star or leaves. Nothing is sent anywhere.

#include "sdk/review/ReviewProvider.h"

namespace engine {
class World;
}

namespace review_sdk {

class DesktopReviewProvider : public ReviewProvider {
public:
    DesktopReviewProvider(engine::World& world, bool requestFails);
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

private:
    engine::World& world;
    bool requestFails;
};

}  // namespace review_sdk
