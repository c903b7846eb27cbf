#pragma once
// Component types by name, so templates and scene files can create them. Registration is
// explicit: each library has one function that registers its types (the engine's is
// RegisterEngineComponents(), the game registers its own at start-up); static initialisers
// in static libraries would be dropped by the linker. Process-wide; registering a name
// again replaces the factory.

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    static void Register(std::string name, Factory factory);
    static bool Contains(std::string_view name);
    // nullptr for a name nobody registered.
    static std::unique_ptr<Component> Create(std::string_view name);

private:
    static std::map<std::string, Factory, std::less<>>& Factories();
};

}  // namespace engine
