/*
 * Copies SDL's locale list into owned strings, keeping its order.
 */
#include "engine/app/SystemLocale.h"

#include <SDL.h>

namespace engine {

std::vector<Locale> SystemLocale::PreferredLocales() {
    std::vector<Locale> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return locales;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
        if (entry->language[0] == '\0') continue;
        locales.push_back(Locale{entry->language, entry->country != nullptr ? entry->country : ""});
    }
    // One call frees the whole list.
    SDL_free(list);
    return locales;
}

}  // namespace engine
