#pragma once
// A list of listeners a widget calls when something happens (a click, a changed value).
// Listeners added while it is being invoked run from the next invocation on; removing all
// listeners from inside a listener is safe.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine
