#pragma once
// The game binary's command line: what each option asks for, read from argv once at start.
// Parse() writes what is wrong with the arguments to standard error and answers nothing;
// development-only options are refused (with a message) in release builds.

#include "presentation/ColorVision.h"
#include "race/RaceDriver.h"
#include "sdk/ads/DesktopAdNetwork.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace command_line {

struct Options {
    std::string scene;
    bool headless = false;
    bool fast = false;
    bool checkResources = false;
    bool playScriptHelp = false;
    std::optional<std::string> playScript;
    std::optional<std::filesystem::path> replay;  // a run file to play through the race and check
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::string> race;    // development builds: "S_003:HARD"
    std::string vehicle;                // development builds: the car for --race
    std::optional<RaceDriver::Skill> driver;  // development builds: the built-in driver
    std::string webApi;                 // development builds: scheme://host[:port] of another web service
    std::filesystem::path caFile;       // development builds: one more certificate authority to trust
    bool reviewFails = false;                 // development builds: the store review request fails
    ads_sdk::DesktopAdNetwork::Settings ads;  // development builds: fill rate and latency of the ads
    std::optional<std::pair<float, float>> notch;  // development builds: covers at the top and bottom, pixels
    std::optional<color_vision::Deficiency> colorVision;  // development builds: screenshots as such a player sees
};

void PrintUsage(std::FILE* to);

// Parses the arguments; nothing (after a message) when they are wrong. help is set by --help
// (and by --play-script --help, which also sets Options::playScriptHelp).
std::optional<Options> Parse(int argc, char** argv, bool& help);

}  // namespace command_line
