#pragma once
// What the game asks of the operating system beyond the window and its input: the platform's
// name, the player's preferred languages, handing an address to the system's opener, and (for
// PrefsStore::DefaultPath) the per-user folder for saves. The platform layer's SDL-facing side
// of those questions: the engine's other folders ask here (the app layer through Application)
// and never call SDL themselves. Plain functions, no state of their own.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::SystemServices {

// "Linux", "Windows", "Android", "iOS", "Mac OS X", ... as the platform names itself.
std::string_view PlatformName();
// The preferred locales, most preferred first, as (language, country) codes spelled as the
// platform spells them (country empty when not given); entries without a language left out.
std::vector<std::pair<std::string, std::string>> PreferredLocaleCodes();
// Hands the address to the system's opener; false, and why in *why, when it refuses.
bool OpenUrl(const std::string& url, std::string* why);

}  // namespace engine::SystemServices
