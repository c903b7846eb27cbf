#pragma once
// What the device is, for the inquiry mail and diagnostics: its model and its operating
// system as readable texts. On desktop the model comes from the firmware tables when they
// can be read; the operating system from uname. Never empty ("Unknown" at worst).

#include <string>

namespace engine {

class DeviceInfo {
public:
    static std::string DeviceModel();
    static std::string OperatingSystem();
};

}  // namespace engine
