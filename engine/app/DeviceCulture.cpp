/*
 * Builds the culture tag from the first preferred locale on each call, unless an override is held
 * in the function-local static.
 */
#include "engine/app/DeviceCulture.h"

#include "engine/app/SystemLocale.h"

namespace engine {
namespace {

std::optional<std::string>& OverrideTag() {
    static std::optional<std::string> tag;
    return tag;
}

}  // namespace

std::string DeviceCulture::Tag() {
    // Tests for presence, not content; passing nullopt to Override returns control to the
    // platform.
    if (OverrideTag()) return *OverrideTag();
    const auto locales = SystemLocale::PreferredLocales();
    if (locales.empty()) return "en";
    const Locale& first = locales.front();
    return first.Country.empty() ? first.Language : first.Language + "-" + first.Country;
}

void DeviceCulture::Override(std::optional<std::string> tag) { OverrideTag() = std::move(tag); }

}  // namespace engine
