#pragma once
// WorldPartList<T>: the enabled scene components of one kind that the chase view draws
// (cameras, vehicle looks, zombies, bullets, effects, scenery, skies). Each part adds itself
// in OnEnable and leaves in OnDisable, so the painter walks short typed lists every frame
// instead of searching the world's objects. Process-wide, like the painters' own list; a
// reader keeps only the parts of its own world.

#include <algorithm>
#include <vector>

template <typename T>
class WorldPartList {
public:
    static void Add(T* part) { Items().push_back(part); }
    static void Remove(T* part) { std::erase(Items(), part); }
    // Enabled parts, in the order they were enabled.
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};
