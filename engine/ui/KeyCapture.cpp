/*
 * Keeps one callback per world in its Local storage: Begin fills it, Cancel empties it, and Offer
 * spends it on the first known key.
 */
#include "engine/ui/KeyCapture.h"

#include "engine/scene/World.h"

namespace engine {

namespace {

struct Request {
    std::function<void(Key)> onKey;
};

}  // namespace

void KeyCapture::Begin(World& world, std::function<void(Key)> onKey) { world.Local<Request>().onKey = std::move(onKey); }

void KeyCapture::Cancel(World& world) { world.Local<Request>().onKey = nullptr; }

bool KeyCapture::IsActive(World& world) { return static_cast<bool>(world.Local<Request>().onKey); }

bool KeyCapture::Offer(World& world, Key key) {
    Request& request = world.Local<Request>();
    if (!request.onKey || key == Key::Unknown) return false;
    std::function<void(Key)> onKey = std::move(request.onKey);
    // Emptied before the call, so that onKey can Begin a new request without losing it afterwards.
    request.onKey = nullptr;
    onKey(key);
    return true;
}

}  // namespace engine
