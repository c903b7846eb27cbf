#pragma once
// A manager scene object that exists once per world. In(world) is its access point: the first
// call finds the first active object of type T in that world, runs its Init once and caches it
// there; the cache reads as empty again once that object is destroyed, and another world in the
// same process finds its own. Instance() is In() on the current world, for the game's root
// (game/) and the executable (app/) only; everything else is handed its managers (the game's
// context, a scene's records) or asks its own world. When an object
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
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::Error("singleton", std::string("no world to find an object of type ") + typeid(T).name());
            return nullptr;
        }
        return In(*world);
    }

    // The instance in `world`, or nullptr (with an error in the log) when it has no such object.
    static T* In(engine::World& world) {
        engine::Handle<T>& cached = world.Local<CachedInstance>().handle;
        if (T* instance = cached.Get()) return instance;
        T* found = world.FindObjectOfType<T>();
        if (!found) {
            engine::Log::Error("singleton", std::string("no active object of type ") + typeid(T).name());
            return nullptr;
        }
        cached = engine::Handle<T>(found);
        found->InitIfNeeded();
        return found;
    }

    void Awake() override {
        if (In(GetWorld()) == static_cast<T*>(this))
            GetWorld().DontDestroyOnLoad(GetGameObject());
        else
            GetWorld().Destroy(GetGameObject());
    }

private:
    struct CachedInstance {
        engine::Handle<T> handle;
    };
};
