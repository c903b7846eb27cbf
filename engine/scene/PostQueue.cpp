/*
 * Passes work between threads through a deque guarded by a mutex. Drain swaps the queue into a
 * local batch and runs it unlocked, so an item can call Post without deadlock.
 */
#include "engine/scene/PostQueue.h"

#include <utility>

namespace engine {

bool PostQueue::Post(std::function<void()> work) {
    if (!work) return false;
    std::lock_guard lock(mutex);
    if (closed) return false;
    queued.push_back(std::move(work));
    return true;
}

void PostQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queued);
    }
    while (!batch.empty()) {
        std::function<void()> work = std::move(batch.front());
        // Popped before running, so an item that throws isn't queued again.
        batch.pop_front();
        try {
            work();
        } catch (...) {
            // The rest of this batch goes back ahead of anything posted since.
            std::lock_guard lock(mutex);
            if (!closed) {
                // If A of A, B, C throws after D was posted, the queue becomes B, C, D.
                for (auto& w : queued) batch.push_back(std::move(w));
                queued.swap(batch);
            }
            throw;
        }
    }
}

void PostQueue::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(queued);
    }
}

bool PostQueue::Empty() const {
    std::lock_guard lock(mutex);
    return queued.empty();
}

}  // namespace engine
