/*
 * Answers the request step inside the call, with the outcome chosen at construction, and leaves
 * the launch step to ReviewCard, which runs the launch's callback when it closes.
 */
#include "sdk/review/DesktopReviewProvider.h"

#include "sdk/review/ReviewCard.h"

#include <utility>

namespace review_sdk {

DesktopReviewProvider::DesktopReviewProvider(engine::World& world, bool requestFails, TextsSource texts)
    : world(world), requestFails(requestFails), texts(std::move(texts)) {}

void DesktopReviewProvider::RequestReviewFlow(RequestDone done) {
    if (done) done(!requestFails, ReviewInfo{requestFails ? "" : "desktop"});
}

void DesktopReviewProvider::LaunchReviewFlow(const ReviewInfo&, LaunchDone done) {
    ReviewCard::Show(world, texts ? texts() : ReviewCardTexts{}, std::move(done));
}

}  // namespace review_sdk
