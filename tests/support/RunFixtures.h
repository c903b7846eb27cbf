#pragma once
// Run files for the leaderboards' tests: a run whose frames add up to its claimed time (what
// the stand-in replay, tests/support/ReplayStandIn.cpp, calls honest), and the ways a cheat
// might change one.

#include "race/RunFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr std::uint64_t STANDIN_CONTENT = 0x5eed0fc0ffee1234ull;

// `frames` frames of `step` seconds (the stand-in's race ends at their sum) with a few inputs.
inline runfile::Run HonestRun(const std::string& stage, int difficulty, std::uint32_t frames, float step = 1.0f / 60.0f,
                              const std::string& car = "Vehicle_FamilyCar") {
    runfile::Run run;
    run.contentHash = STANDIN_CONTENT;
    run.stageID = stage;
    run.difficulty = static_cast<std::uint8_t>(difficulty);
    run.vehicleID = car;
    run.levels = {1, 1, 1, 1, 1};
    run.seed = 42;
    run.steps.assign(frames, step);
    run.events = {{0, runfile::EventKind::THROTTLE_PRESS}, {frames / 3, runfile::EventKind::SHIFT_UP_PRESS},
                  {frames / 3 + 1, runfile::EventKind::SHIFT_UP_RELEASE}, {frames / 2, runfile::EventKind::FIRE}};
    float time = 0.0f;
    for (float s : run.steps) time += s;
    run.claimedTimeSec = time;
    return run;
}

// A time as the game and the service show it: "17.817".
inline std::string Seconds3(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(seconds));
    return text;
}

inline std::string RunText(const runfile::Run& run) {
    const auto bytes = runfile::Serialize(run);
    return std::string(bytes.begin(), bytes.end());
}

// The checksum made right again after bytes were changed, as a cheat with the format would.
inline std::string Resealed(std::string bytes) {
    const std::uint64_t sum = runfile::Fnv1a(std::string_view(bytes).substr(0, bytes.size() - 8));
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
    return bytes;
}

// Every frame's step replaced by another (written around the writer, which refuses it).
inline std::string WithStep(const runfile::Run& run, float step) {
    std::string bytes = RunText(run);
    std::uint32_t from, to;
    std::memcpy(&from, &run.steps.front(), 4);
    std::memcpy(&to, &step, 4);
    for (std::size_t i = 0; i + 4 <= bytes.size() - 8; ++i)
        if (std::memcmp(bytes.data() + i, &from, 4) == 0) std::memcpy(bytes.data() + i, &to, 4);
    return Resealed(bytes);
}

}  // namespace testing_support
