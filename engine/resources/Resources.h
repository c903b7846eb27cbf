#pragma once
// Resources by path: the one place that turns a resource path such as
// "Texts/Vehicles/vehicle_p" or "Images/UI/icon_star_on" into a file of the build's resource
// folder and reads it. Paths use "/" and carry no extension; the file on disk may have one
// of the known extensions (.txt, .json, .png, .wav, .ogg, .bytes) or none.
//
// The root is, in this order: the folder given to SetRoot(), the environment variable
// DEADSHIFT_RESOURCES, a "resources" folder beside the executable, the build tree's folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Overrides the resource root for the rest of the process (tests, tools, the game binary).
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // The file behind a resource path, or nothing when no such resource exists. Paths that
    // try to leave the root ("..", absolute paths) are never resolved.
    static std::optional<std::filesystem::path> Find(std::string_view resourcePath);

    // The whole file as bytes in a string, or nothing when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace engine
