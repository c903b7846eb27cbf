/*
 * Keeps one table from component type name to factory; Register fills it, and Create looks a name
 * up and runs its factory.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Built on first use, so registration can't run before the table exists.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Factories() {
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}

void ComponentRegistry::Register(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

bool ComponentRegistry::Contains(std::string_view name) { return Factories().find(name) != Factories().end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
