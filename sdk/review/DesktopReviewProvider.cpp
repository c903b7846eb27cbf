#include "sdk/review/DesktopReviewProvider.h"

#include "sdk/review/ReviewCard.h"

namespace review_sdk {

DesktopReviewProvider::DesktopReviewProvider(engine::World& world, bool requestFails)
    : world(world), requestFails(requestFails) {}

void DesktopReviewProvider::RequestReviewFlow(RequestDone done) {
    if (done) done(!requestFails, ReviewInfo{requestFails ? "" : "desktop"});
}

void DesktopReviewProvider::LaunchReviewFlow(const ReviewInfo&, LaunchDone done) {
    ReviewCard::Show(world, std::move(done));
}

}  // namespace review_sdk
