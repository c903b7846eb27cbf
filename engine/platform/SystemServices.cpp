/*
 * Answers questions about the system through SDL: its name, the user's languages, opening a link
 * and where the save store lives. What SDL allocates for an answer is copied and freed before
 * returning.
 */
#include "engine/platform/SystemServices.h"

#include "engine/prefs/PrefsStore.h"

#include <SDL.h>

namespace engine {

namespace SystemServices {

std::string_view PlatformName() { return SDL_GetPlatform(); }

std::vector<std::pair<std::string, std::string>> PreferredLocaleCodes() {
    std::vector<std::pair<std::string, std::string>> codes;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return codes;
    // The list ends with an entry whose language is null. Its order, most preferred first, is
    // kept, and a missing country becomes an empty string.
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
        if (entry->language[0] == '\0') continue;
        codes.emplace_back(entry->language, entry->country != nullptr ? entry->country : "");
    }
    SDL_free(list);
    return codes;
}

bool OpenUrl(const std::string& url, std::string* why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    if (why) *why = SDL_GetError();
    return false;
}

}  // namespace SystemServices

namespace {

constexpr const char* ORG_NAME = "Deadshift";
constexpr const char* APP_NAME = "Deadshift";
constexpr const char* STORE_FILE_NAME = "prefs.sqlite";

}  // namespace

// The save store's place is the platform's to say: declared with the store, answered here.
std::filesystem::path PrefsStore::DefaultPath() {
    if (char* base = SDL_GetPrefPath(ORG_NAME, APP_NAME)) {
        std::filesystem::path path = std::filesystem::path(base) / STORE_FILE_NAME;
        SDL_free(base);
        return path;
    }
    // Without a preferences folder the bare file name is used, which resolves against the working
    // directory.
    return std::filesystem::path(STORE_FILE_NAME);
}

}  // namespace engine
