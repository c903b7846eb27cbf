#pragma once
// Hands a URL (https:, mailto:) to the platform, which opens the browser or the mail program.
// Returns false when the platform refused; on desktop Linux it may report success even when
// no opener is installed, so callers never depend on the answer for game state.

#include <string_view>

namespace engine {

bool OpenUrl(std::string_view url);

}  // namespace engine
