/*
 * Builds each text by trying sources in order, with no state kept: firmware files then uname for
 * the model, uname then SDL for the system.
 */
#include "engine/app/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>

namespace engine {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // A failed open leaves line empty, which callers read as "not available".
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // A vendor without a product is ignored, since it names no model.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname name{};
    if (uname(&name) == 0 && name.machine[0] != '\0') return std::string(SDL_GetPlatform()) + " " + name.machine;
    return "Unknown";
}

std::string DeviceInfo::OperatingSystem() {
    utsname name{};
    if (uname(&name) == 0) return std::string(name.sysname) + " " + name.release;
    const char* platform = SDL_GetPlatform();
    return platform && *platform ? platform : "Unknown";
}

}  // namespace engine
