/*
 * Turns the platform's language and country pairs into Locale entries, keeping their order and
 * asking again on each call.
 */
#include "engine/app/SystemLocale.h"

#include "engine/platform/SystemServices.h"

namespace engine {

std::vector<Locale> SystemLocale::PreferredLocales() {
    std::vector<Locale> locales;
    for (auto& [language, country] : SystemServices::PreferredLocaleCodes())
        locales.push_back(Locale{std::move(language), std::move(country)});
    return locales;
}

}  // namespace engine
