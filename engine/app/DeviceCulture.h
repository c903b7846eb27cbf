#pragma once
// The culture the player's numbers are shown in: the platform's most preferred locale as a
// BCP 47 tag ("en-US", "pt-BR", "ja"), English ("en") when the platform names none. An
// override (a test, or a future in-game choice) wins over the platform until cleared.
// Process-wide; main thread only.

#include <optional>
#include <string>

namespace engine {

class DeviceCulture {
public:
    static std::string Tag();
    static void Override(std::optional<std::string> tag);
};

}  // namespace engine
