#pragma once
// The store's in-app review flow as the game sees it: a request step that answers with the
// information the flow needs (or an error), then a launch step that shows the store's own
// rating card and reports when the player is done with it. Whether the player rated is never
// told, as with the phone stores. Implementations answer on the main thread, possibly at once.

#include <functional>
#include <memory>
#include <string>

namespace review_sdk {

// What the request step hands to the launch step; opaque to the game.
struct ReviewInfo {
    std::string token;
};

class ReviewProvider {
public:
    using RequestDone = std::function<void(bool isSuccess, const ReviewInfo& info)>;
    using LaunchDone = std::function<void()>;

    virtual ~ReviewProvider() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

}  // namespace review_sdk
