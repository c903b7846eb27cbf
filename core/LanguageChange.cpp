/*
 * Turns a language setting into a language, loads the shared text table with it and then notifies
 * the world's listeners, in that order, because they take their texts from that table.
 */
#include "core/LanguageChange.h"

#include "core/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace language_change {

TextManager::LANGUAGE LanguageFor(int setting) {
    if (setting < 0 || setting >= TextManager::LANGUAGE_COUNT) return TextManager::GetSystemLanguage();
    return static_cast<TextManager::LANGUAGE>(setting);
}

void Apply(engine::World& world, int setting) {
    const TextManager::LANGUAGE language = LanguageFor(setting);
    // Init throws when the file is not found or holds a malformed line; the exception leaves here
    // before a listener is called.
    TextManager::Init(language);
    engine::Log::Info("language", std::string("display language: ") + std::string(TextManager::LanguageFilePath(language)));
    // Collected first: a listener may make or hide objects while it sets its texts.
    std::vector<LanguageListener*> listeners;
    for (engine::Component* c : world.FindObjectsOfType<engine::Component>(true))
        if (auto* l = dynamic_cast<LanguageListener*>(c)) listeners.push_back(l);
    for (LanguageListener* l : listeners) l->OnLanguageChanged();
}

}  // namespace language_change
