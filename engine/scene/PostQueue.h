#pragma once
// Work handed to the game thread from anywhere: another thread, an SDK callback, a finished
// download. Post may be called from any thread; the world drains the queue on the game thread
// at its frame's safe point, running each item once, in the order posted. Owned by its World
// and shared with whoever must post after the world may be gone (World::PostTarget): once
// the world is destroyed the queue is closed, and Post answers false and drops the work.
//
// Work posted while the queue is being drained (by the drained work itself, or by another
// thread meanwhile) runs at the next frame's safe point, so a posted item that posts again
// cannot hold the frame.

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class PostQueue {
public:
    // Queues the work; false (and nothing queued) once the queue is closed.
    bool Post(std::function<void()> work);
    // Runs everything queued before this call, in order. If an item throws, the items after
    // it are put back at the front of the queue (run at the next drain) and the exception
    // goes on to the caller.
    void Drain();
    // Stops taking work and drops what is still queued.
    void Close();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::deque<std::function<void()>> queued;
    bool closed = false;
};

}  // namespace engine
