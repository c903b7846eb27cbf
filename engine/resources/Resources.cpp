/*
 * Maps a resource path to a file under one root folder and reads it. Find checks the path, joins
 * it to Root and tries the known extensions; LoadText reads whatever Find returns. The override
 * set by SetRoot is the only state kept, so without it the root is worked out again on each call.
 */
#include "engine/resources/Resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef DEADSHIFT_BUILD_RESOURCE_DIR
#define DEADSHIFT_BUILD_RESOURCE_DIR ""
#endif

namespace engine {
namespace {

std::filesystem::path& OverrideRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed read gives an empty path, which makes Root look for "resources" in the working
    // directory.
    return ec ? std::filesystem::path{} : exe.parent_path();
}

bool IsSafeRelative(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find('\\') != std::string_view::npos)
        return false;
    const std::filesystem::path p{std::string(resourcePath)};
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) { OverrideRoot() = root; }

std::filesystem::path Resources::Root() {
    if (!OverrideRoot().empty()) return OverrideRoot();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DEADSHIFT_RESOURCES"); env && *env) return env;
    std::error_code ec;
    if (const auto beside = ExecutableDir() / "resources"; std::filesystem::is_directory(beside, ec)) return beside;
    return DEADSHIFT_BUILD_RESOURCE_DIR;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath) {
    if (!IsSafeRelative(resourcePath)) return std::nullopt;
    // Order decides between files sharing a name: the exact name first, then .txt before .png.
    static constexpr std::array<std::string_view, 7> kExtensions{"", ".txt", ".json", ".png", ".wav", ".ogg", ".bytes"};
    const std::filesystem::path base = Root() / std::string(resourcePath);
    std::error_code ec;
    for (const auto ext : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const auto file = Find(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file sets the fail state on buffer, not on in, so it returns an empty string rather
    // than nothing.
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

}  // namespace engine
