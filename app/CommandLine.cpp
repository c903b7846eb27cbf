/*
 * Turns argv into one Options value or a refusal. Parse walks the arguments once, left to right,
 * and two lambdas it shares among the branches fetch an option's value and refuse development
 * options in release builds. Values with a fixed format are checked as they are met; options that
 * clash or need each other are compared after the loop, so their order on the command line does
 * not matter. The first fault found writes a message to standard error and ends the parse with
 * nothing.
 */
#include "app/CommandLine.h"

#include "app/RaceLaunch.h"
#include "core/BuildConfig.h"

#include <cstdlib>
#include <string>

namespace command_line {

void PrintUsage(std::FILE* to) {
    // The whole text is the format string of fprintf and no arguments follow it, so a percent sign
    // added to it must be written twice.
    std::fprintf(to,
                 "usage: deadshift [options]\n"
                 "  --scene NAME        start in the scene NAME (default: TopScene when present, else Gallery)\n"
                 "  --headless          run without a window (dummy video and audio drivers), in real time\n"
                 "  --fast              with --headless: run the frames back to back, each one 1/60 s on\n"
                 "                      every clock the game reads (same result as real time, sooner)\n"
                 "  --play-script FILE  perform the steps in FILE as a player would (--play-script --help\n"
                 "                      lists them); a failed step exits with 3\n"
                 "  --seconds S         run S seconds of frames, then exit\n"
                 "  --screenshot FILE   write the last frame as PNG before exiting (needs --seconds)\n"
                 "  --save-dir DIR      keep the save store in DIR\n"
                 "  --replay FILE       (with --headless --fast) play the run file through the race on a save\n"
                 "                      of its own and check its time: the last line is \"replay-result ...\";\n"
                 "                      exits 0 when it comes out the same, 4 when it differs, 2 when refused\n"
                 "  --check-resources   load every language file, catalogue, template and scene without a\n"
                 "                      window, list every problem and exit (non-zero when there are any)\n"
                 "  --race STAGE:DIFF   (development builds) select the stage and difficulty (S_003:HARD) in the\n"
                 "                      save, as the menus would, and start the race\n"
                 "  --vehicle ID        (development builds) with --race: the player's car (Vehicle_Supercar)\n"
                 "  --driver SKILL      (development builds) a built-in driver shifts up at the middle of the\n"
                 "                      perfect, good, early or late zone and fires whenever it can, in every\n"
                 "                      race but the tutorial, which waits for the player's taps\n"
                 "  --web-api URL       (development builds) talk to the web service at URL (scheme://host[:port])\n"
                 "  --ca-file FILE.pem  (development builds) trust this certificate authority besides the system's\n"
                 "  --review-fails      (development builds) the store review request fails, as without a store\n"
                 "  --ads fill=F,latency=S  (development builds) the advertisements' fill rate (0 to 1, default\n"
                 "                      1) and load time in seconds (default 0.5)\n"
                 "  --notch TOP,BOTTOM  (development builds) pretend a phone's notch and home indicator cover\n"
                 "                      that many pixels at the top and bottom of the screen (88,68)\n"
                 "  --color-vision KIND (development builds) screenshots show the game as a player with\n"
                 "                      protanopia, deuteranopia or tritanopia sees it\n"
                 "  --help              show this list\n");
}

// help is set to true here but never to false, so the caller has to pass it in as false. When an
// option is repeated, the later value replaces the earlier one.
std::optional<Options> Parse(int argc, char** argv, bool& help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value it returns, so the loop's own ++i then steps past it to the next
        // option. The value is taken as it stands, even when it begins with dashes: "--scene
        // --fast" asks for a scene named "--fast". A null return means the message is already
        // written and the caller just has to leave.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "deadshift: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        // Options that tune or fake parts of the game exist only in development builds.
        auto developmentOnly = [&]() {
            if (GetBuildConfig().developmentBuild) return true;
            std::fprintf(stderr, "deadshift: %s is only for development builds\n", arg.c_str());
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            // The loop goes on after this, so a wrong argument further along still makes Parse
            // answer nothing although help is set.
            help = true;
        } else if (arg == "--check-resources") {
            o.checkResources = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--play-script") {
            // Looks ahead without consuming, because here a help word is a request and not a file
            // name. When it matches, ++i skips that word so that the loop does not read it again
            // as an option.
            if (i + 1 < argc && (std::string(argv[i + 1]) == "--help" || std::string(argv[i + 1]) == "-h")) {
                o.playScriptHelp = true;
                help = true;
                ++i;
                continue;
            }
            const char* v = value("a play script file");
            if (!v) return std::nullopt;
            o.playScript = v;
        } else if (arg == "--replay") {
            const char* v = value("a run file");
            if (!v) return std::nullopt;
            o.replay = v;
        } else if (arg == "--scene") {
            const char* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (arg == "--seconds") {
            const char* v = value("a number of seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v, &end);
            // end == v means no number was read, and a character left at end means trailing text,
            // so "12s" is refused. The comparison is written as !(s >= 0.0) because it is also
            // true for NaN, which s < 0.0 would let through. Infinity falls to the upper limit of
            // 86400, one day in seconds.
            if (end == v || *end != '\0' || !(s >= 0.0) || s > 86400.0) {
                std::fprintf(stderr, "deadshift: --seconds wants a number from 0 to 86400, not \"%s\"\n", v);
                return std::nullopt;
            }
            o.seconds = s;
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--save-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.saveDir = v;
        } else if (arg == "--race" || arg == "--vehicle" || arg == "--driver") {
            const char* v = value(arg == "--race" ? "STAGE:DIFFICULTY" : arg == "--vehicle" ? "a vehicle ID" : "a skill");
            if (!v) return std::nullopt;
            // The value is fetched before the build is checked, so in a release build a missing
            // value is reported first.
            if (!developmentOnly()) return std::nullopt;
            if (arg == "--race") {
                // The parsed result is thrown away: this call is made for its verdict and its
                // message, and the option keeps the raw text. It judges the form and the
                // difficulty name. Whether the stage exists is found out by SelectRace, which has
                // the stage list at hand.
                RaceLaunch check;
                std::string why;
                if (!ParseRaceSelection(v, check, why)) {
                    std::fprintf(stderr, "deadshift: %s\n", why.c_str());
                    return std::nullopt;
                }
                o.race = v;
            } else if (arg == "--vehicle") {
                // Any text is accepted here, since the list of cars is not at hand while arguments
                // are read.
                o.vehicle = v;
            } else {
                o.driver = RaceDriver::SkillFromName(v);
                // An unknown skill name comes back as an empty optional, which would otherwise
                // look the same as no --driver at all.
                if (!o.driver) {
                    std::fprintf(stderr, "deadshift: --driver wants perfect, good, early or late, not \"%s\"\n", v);
                    return std::nullopt;
                }
            }
        } else if (arg == "--review-fails") {
            if (!developmentOnly()) return std::nullopt;
            o.reviewFails = true;
        } else if (arg == "--ads") {
            const char* v = value("fill=F,latency=S");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            std::string why;
            if (!ads_sdk::DesktopAdNetwork::ParseSettings(v, o.ads, why)) {
                std::fprintf(stderr, "deadshift: %s\n", why.c_str());
                return std::nullopt;
            }
        } else if (arg == "--color-vision") {
            const char* v = value("protanopia, deuteranopia or tritanopia");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            const std::string kind = v;
            if (kind == "protanopia") o.colorVision = color_vision::Deficiency::PROTANOPIA;
            else if (kind == "deuteranopia") o.colorVision = color_vision::Deficiency::DEUTERANOPIA;
            else if (kind == "tritanopia") o.colorVision = color_vision::Deficiency::TRITANOPIA;
            else {
                std::fprintf(stderr, "deadshift: --color-vision wants protanopia, deuteranopia or tritanopia, not \"%s\"\n", v);
                return std::nullopt;
            }
        } else if (arg == "--notch") {
            const char* v = value("TOP,BOTTOM in pixels");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            float top = 0.0f, bottom = 0.0f;
            char extra = 0;
            // The trailing %c catches leftovers: "88,68" converts two items and passes, "88,68px"
            // converts three and "88" only one, and both are refused. The ranges are written as
            // negated tests so that NaN, which sscanf can read, fails them as well.
            if (std::sscanf(v, "%f,%f%c", &top, &bottom, &extra) != 2 || !(top >= 0.0f && top <= 300.0f) ||
                !(bottom >= 0.0f && bottom <= 300.0f)) {
                std::fprintf(stderr, "deadshift: --notch wants TOP,BOTTOM in pixels from 0 to 300, like 88,68, not \"%s\"\n", v);
                return std::nullopt;
            }
            o.notch = std::make_pair(top, bottom);
        } else if (arg == "--web-api" || arg == "--ca-file") {
            const char* v = value(arg == "--web-api" ? "an address like https://127.0.0.1:8443" : "a PEM file");
            if (!v) return std::nullopt;
            if (!developmentOnly()) return std::nullopt;
            if (arg == "--web-api") {
                const std::string url = v;
                // rfind with position 0 can match at the very start only, which makes it a
                // starts-with test.
                const bool schemeOk = url.rfind("https://", 0) == 0 || url.rfind("http://127.0.0.1", 0) == 0;
                if (!schemeOk || url.find_first_of("/?#", url.find("//") + 2) != std::string::npos) {
                    std::fprintf(stderr, "deadshift: --web-api wants https://host[:port] (http only on 127.0.0.1), not \"%s\"\n", v);
                    return std::nullopt;
                }
                o.webApi = url;
            } else {
                o.caFile = v;
            }
        } else {
            std::fprintf(stderr, "deadshift: unknown option \"%s\"\n", arg.c_str());
            return std::nullopt;
        }
    }
    // From here on the options are judged together, which has to wait until the loop has seen them
    // all.
    if (o.fast && !o.headless) {
        std::fprintf(stderr, "deadshift: --fast needs --headless (a window always runs in real time)\n");
        return std::nullopt;
    }
    // seconds is an optional, so this asks whether it was given and not whether it is above zero:
    // "--seconds 0" clashes with a play script too.
    if (o.playScript && (o.seconds || o.screenshot)) {
        std::fprintf(stderr, "deadshift: --play-script runs until its last step; take pictures with its screenshot "
                             "step instead of --seconds and --screenshot\n");
        return std::nullopt;
    }
    // The vehicle is a plain string, so empty stands for not given, and "--vehicle" followed by an
    // empty argument passes as if it were left out.
    if (!o.vehicle.empty() && !o.race) {
        std::fprintf(stderr, "deadshift: --vehicle goes with --race\n");
        return std::nullopt;
    }
    if (o.race && !o.scene.empty()) {
        std::fprintf(stderr, "deadshift: --race starts the race scene; leave out --scene\n");
        return std::nullopt;
    }
    // --vehicle needs no mention in this list: without --race it was refused above, and with
    // --race it is refused here. A new option that picks the scene, the length of the run or the
    // save belongs in this condition and in its message.
    if (o.replay && (o.playScript || o.race || !o.scene.empty() || o.seconds || o.screenshot || o.saveDir)) {
        std::fprintf(stderr, "deadshift: --replay plays the run on a save of its own, from the race's start to its "
                             "finish line; it takes no --play-script, --race, --scene, --seconds, --screenshot or "
                             "--save-dir\n");
        return std::nullopt;
    }
    // Presence is what counts here as well, so "--seconds 0" satisfies --screenshot.
    if (o.screenshot && !o.seconds) {
        std::fprintf(stderr, "deadshift: --screenshot needs --seconds (the frame it writes is the last one)\n");
        return std::nullopt;
    }
    // Also reached with help set, so the caller has to look at help before it acts on the options.
    return o;
}

}  // namespace command_line
