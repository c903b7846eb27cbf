#pragma once
// `deadshift --replay FILE --headless --fast`: plays a run file through the race scene (RunReplay)
// on a throwaway save in a temporary folder (never the player's), and tells whether it comes
// out as the file claims. It prints a few lines for a person, then, as its last line on
// standard output, one line for programs (the web service's verifier reads it):
//
//   replay-result status=same|differs|refused time=<s> claimed=<s> stage=<ID>
//     difficulty=<EASY|NORMAL|HARD|EXPERT> car=<ID> goals=<4 digits> shifts=<p>/<g>/<o>
//     shot=<n> touched=<n>
//
// (one line; times with three decimals; goals in the order stage clear, goal time, perfect
// shifts, no zombie touched, 1 for a goal reached; shifts the judged up-shifts that were
// PERFECT, GOOD and anything else; shot the zombies on the player's side the guns killed,
// touched the zombies that touched the car). A field that could not be known is "-": every
// field of a file that does not read, the replayed ones of a run this build refuses, the
// replayed ones of a race that never reached the line. The reason for a refusal goes to
// standard error. Exit status: 0 same, 4 differs, 2 refused or unreadable.

#include <cstdio>
#include <filesystem>

namespace replay_command {

inline constexpr int EXIT_SAME = 0;
inline constexpr int EXIT_DIFFERS = 4;
inline constexpr int EXIT_REFUSED = 2;

int Run(const std::filesystem::path& file, std::FILE* out, std::FILE* err);

}  // namespace replay_command
