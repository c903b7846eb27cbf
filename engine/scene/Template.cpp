/*
 * Parses template text and caches the results by file for the whole process. Load answers from the
 * cache when it can and otherwise goes through FromText, which checks only that the top is a JSON
 * object.
 */
#include "engine/scene/Template.h"

#include "engine/resources/Resources.h"
#include "engine/scene/TemplateError.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
    const auto file = Resources::Find(resourcePath);
    if (!file) return nullptr;
    const std::string key = file->string();
    if (const auto it = Cache().find(key); it != Cache().end()) return it->second;
    const auto text = Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    // If this throws, nothing is cached and the next Load parses again.
    auto loaded = FromText(*text, std::string(resourcePath));
    Cache()[key] = loaded;
    return loaded;
}

std::shared_ptr<const Template> Template::FromText(std::string_view text, std::string sourceName) {
    // The false turns off parse exceptions; bad text gives a discarded value, reported below as a
    // TemplateError.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw TemplateError(sourceName, "", "", "", "not valid JSON");
    if (!root.is_object()) throw TemplateError(sourceName, "", "", "", "expected an object at the top");
    return std::shared_ptr<const Template>(new Template(std::move(sourceName), std::move(root)));
}

// Templates that callers still hold stay alive through their shared pointers.
void Template::ClearCache() { Cache().clear(); }

}  // namespace engine
