#pragma once
// A manager scene object that exists once per process. Instance() is its access point: the
// first call finds the first active object of type T in the current world, runs its Init once
// and caches it; the cache reads as empty again once that object is destroyed. When an object
// of type T wakes up it keeps itself across scene loads if it is the instance, and destroys
// its game object otherwise, so the copies later scenes bring along vanish.
//
// Derived classes that override Awake must call SingletonComponent<T>::Awake() first.

#include "core/ComponentWithInit.h"
#include "engine/log/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

#include <typeinfo>

template <typename T>
class SingletonComponent : public ComponentWithInit {
public:
    // The instance, or nullptr (with an error in the log) when no such object is active.
    static T* Instance() {
        if (T* cached = Cached().Get()) return cached;
        engine::World* world = engine::World::Current();
        T* found = world ? world->FindObjectOfType<T>() : nullptr;
        if (!found) {
            engine::Log::Error("singleton", std::string("no active object of type ") + typeid(T).name());
            return nullptr;
        }
        Cached() = engine::Handle<T>(found);
        found->InitIfNeeded();
        return found;
    }

    void Awake() override {
        if (Instance() == static_cast<T*>(this))
            GetWorld().DontDestroyOnLoad(GetGameObject());
        else
            GetWorld().Destroy(GetGameObject());
    }

private:
    static engine::Handle<T>& Cached() {
        static engine::Handle<T> cached;
        return cached;
    }
};
