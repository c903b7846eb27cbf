#pragma once
// The enabled components of one kind in one world, in the order they were enabled: canvases,
// layout groups, screen painters, the chase view's parts. A component adds itself in OnEnable
// and leaves in OnDisable, so a pass walks a short typed list instead of searching the world,
// and two worlds in one process never see each other's. Reached through
// World::Enabled<T>(); game thread only.

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    void Remove(T* item) { std::erase(items, item); }
    const std::vector<T*>& All() const { return items; }
    T* First() const { return items.empty() ? nullptr : items.front(); }

private:
    std::vector<T*> items;
};

}  // namespace engine
