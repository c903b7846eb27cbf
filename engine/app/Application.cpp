/*
 * Answers questions about the game and its device from the identity the game stored, the platform
 * layer, and, for model and system name, firmware files and uname. Only the identity and the URL
 * opener are kept here between calls. OpenUrl lets an address through only after a scheme check,
 * passes it to the replacement opener or the system, and logs a shortened form of it.
 */
#include "engine/app/Application.h"

#include "engine/app/DeviceCulture.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemServices.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

struct Identity {
    std::string version;
    bool developmentBuild = false;
};

// Built on first use, so it is ready whatever the order of static initialisation. Version returns
// a reference into this object: a later SetIdentity changes the text a caller still holds.
Identity& TheIdentity() {
    static Identity identity;
    return identity;
}

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

// A file that cannot be opened gives an empty line, which DeviceModel takes as "no name".
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// The URL's scheme, lower-cased, or "" when it has none.
std::string Scheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        // A character no scheme may hold before the colon means there is no scheme: "HTTPS:x"
        // gives "https", but "a/b:c" gives "". The cast matters because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

// A mail URL carries the player's ID and device in its body: the log names only its kind.
std::string ForLog(const std::string& url, const std::string& scheme) {
    if (scheme == "mailto") return "a mailto: address";
    // Cuts off the query and fragment, which may hold private values: "page?id=7" is logged as
    // "page?…". With neither present, find_first_of gives npos and substr keeps the whole address.
    const auto query = url.find_first_of("?#");
    return "\"" + url.substr(0, query) + (query == std::string::npos ? "" : "?…") + "\"";
}

}  // namespace

void Application::SetIdentity(std::string versionText, bool developmentBuild) {
    TheIdentity() = {std::move(versionText), developmentBuild};
}

const std::string& Application::Version() { return TheIdentity().version; }
bool Application::IsDevelopmentBuild() { return TheIdentity().developmentBuild; }

RuntimePlatform Application::Platform() {
    const std::string_view name = SystemServices::PlatformName();
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "iOS") return RuntimePlatform::IPhone;
    if (name == "Linux") return RuntimePlatform::Linux;
    if (name == "Windows") return RuntimePlatform::Windows;
    if (name == "Mac OS X") return RuntimePlatform::MacOS;
    return RuntimePlatform::Other;
}

std::string_view Application::PlatformName() { return SystemServices::PlatformName(); }

std::vector<Locale> Application::SystemLanguages() { return SystemLocale::PreferredLocales(); }

std::string Application::SystemLanguage() {
    const auto locales = SystemLanguages();
    return locales.empty() ? "en" : locales.front().Language;
}

std::string Application::CultureTag() { return DeviceCulture::Tag(); }

std::string Application::DeviceModel() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // The product name decides: a vendor without a product is not enough, and the platform name
    // with uname's machine type is used instead.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname name{};
    if (uname(&name) == 0 && name.machine[0] != '\0') return std::string(SystemServices::PlatformName()) + " " + name.machine;
    return "Unknown";
}

std::string Application::OperatingSystem() {
    utsname name{};
    if (uname(&name) == 0) return std::string(name.sysname) + " " + name.release;
    const std::string_view platform = SystemServices::PlatformName();
    return platform.empty() ? "Unknown" : std::string(platform);
}

UrlOpenResult Application::OpenUrl(std::string_view url) {
    const std::string text(url);
    const std::string scheme = Scheme(text);
    // Only web and mail addresses: anything else could start a program through the opener.
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        Log::Warning("app", std::string("not opening ") +
                                (text.empty() ? "an empty address" : "an address without a web or mail scheme") +
                                ": only http, https and mailto addresses are opened");
        return UrlOpenResult::Refused;
    }
    std::string why = "opener said no";
    // A replacement opener has no way to give a reason, so the preset text in `why` is logged when
    // it refuses.
    const bool accepted = Opener() ? Opener()(text) : SystemServices::OpenUrl(text, &why);
    if (!accepted) {
        Log::Warning("app", "the system refused to open " + ForLog(text, scheme) + ": " + why);
        return UrlOpenResult::Refused;
    }
    Log::Info("app", "handed " + ForLog(text, scheme) + " to the system; whether anything opened cannot be known here");
    return UrlOpenResult::HandedToSystem;
}

// An empty function makes the test in OpenUrl false, which brings the system opener back.
void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace engine
