#pragma once
// The player's preferred locales as the platform reports them, most preferred first. The
// display language is chosen from this once at boot; the application information shown in
// the inquiry mail reports it too. Each entry is a language code ("ja", "zh", "pt") and, when
// the platform gives one, a country or region code ("TW", "BR"); codes are passed on as the
// platform spells them. An empty list means the platform told us nothing (on Linux, no
// LANG/LC_* variables are set): callers fall back to English.

#include <string>
#include <vector>

namespace engine {

struct Locale {
    std::string Language;  // ISO 639 code, for example "ja"; never empty
    std::string Country;   // ISO 3166 code, for example "TW"; empty when not given
};

class SystemLocale {
public:
    // Asks the platform each time; the answer can change while the game is suspended.
    static std::vector<Locale> PreferredLocales();
};

}  // namespace engine
