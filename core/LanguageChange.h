#pragma once
// Changing the display language while the game runs. The options dialog's language setting is
// "System" (the device's language, ConfigManager::LANGUAGE_SYSTEM) or one of the seven; once
// chosen, the language table is loaded again and every screen of the world that shows texts
// from it (a LanguageListener: the menu, its dialogs, the header) sets them again at once, so
// nothing on screen stays in the old language.

#include "core/TextManager.h"

namespace engine {
class World;
}

class LanguageListener {
public:
    virtual ~LanguageListener() = default;
    // The language table now holds another language: show every text again.
    virtual void OnLanguageChanged() = 0;
};

namespace language_change {

// The language a setting stands for: the device's for LANGUAGE_SYSTEM (or any value out of range).
TextManager::LANGUAGE LanguageFor(int setting);
// Loads the language of the setting and tells every listener of the world, active or not.
void Apply(engine::World& world, int setting);

}  // namespace language_change
