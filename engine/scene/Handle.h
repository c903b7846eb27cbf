#pragma once
// A weak reference to a game object or component. It never keeps the object alive and never
// dangles: once the world has destroyed the object, Get() returns nullptr and the handle
// converts to false. Cheap to copy; hold these instead of raw pointers across frames.

#include "engine/util/Object.h"

#include <memory>

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr(object), token(object ? object->Life() : nullptr) {}
    template <typename U>
    Handle(const Handle<U>& other) : ptr(other.Get()), token(ptr ? ptr->Life() : nullptr) {}

    T* Get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr = nullptr; token.reset(); }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace engine
