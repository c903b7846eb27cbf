#pragma once
// What the game knows about itself and the device it runs on, behind one interface: the
// version text and development-build flag (the game hands them over from its build
// configuration at start-up; the engine knows nothing of the game), the platform, the
// system language, the device model and operating system (for the inquiry mail), the
// culture numbers are shown in, and opening a URL in the system's browser or mail program.
// Process-wide and main-thread only; tests put in their own URL opener.

#include "engine/app/SystemLocale.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhone, Linux, Windows, MacOS, Other };

// What became of a URL handed to the system. Desktop openers cannot tell whether anything
// was opened, so success is never claimed: the best answer is that the system took it.
enum class UrlOpenResult {
    Refused,         // empty, not a URL, or the system said no
    HandedToSystem,  // accepted; whether a browser or mailer appeared is unknown
};

class Application {
public:
    // Set once at start-up by the game (version "1.0.0", development build or not).
    static void SetIdentity(std::string versionText, bool developmentBuild);
    static const std::string& Version();  // "" until the game set it
    static bool IsDevelopmentBuild();

    static RuntimePlatform Platform();
    static std::string_view PlatformName();  // "Android", "iOS", "Linux", …

    // The platform's preferred locales, most preferred first (may be empty).
    static std::vector<Locale> SystemLanguages();
    // The most preferred language code ("ja", "pt"), "en" when the platform names none.
    static std::string SystemLanguage();
    // The culture tag numbers are shown in ("en-US"), see DeviceCulture.
    static std::string CultureTag();

    // Never empty ("Unknown" at worst). Desktop: the firmware's vendor and product names
    // when readable; the operating system's name and release from uname.
    static std::string DeviceModel();
    static std::string OperatingSystem();

    // Hands an http(s): or mailto: URL to the system and logs one line saying so.
    static UrlOpenResult OpenUrl(std::string_view url);
    // Replaces the system opener (returns true when the URL was accepted); empty restores it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
