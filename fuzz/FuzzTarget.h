#pragma once
// What every fuzz target of fuzz/ defines: one entry point that takes one input, as libFuzzer
// calls it. A target feeds the input to one of the game's readers the way the game would,
// and stops the process (abort) when the reader breaks a promise of its own, so libFuzzer
// keeps the input and the replay test fails on it. The same file builds two ways: with
// clang's -fsanitize=fuzzer for scripts/fuzz, and with ReplayMain.cpp for the normal build,
// whose CTest runs every seed and kept regression input once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEADSHIFT_FUZZ_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DEADSHIFT_FUZZ_LEAK_CHECKS 1
#endif
#if defined(DEADSHIFT_FUZZ_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional: runs once before the first input, for state a target keeps for the whole process
// (a library's own caches made there are not charged to an input as a leak).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: says which, and stops so the input is kept.
[[noreturn]] inline void Broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

inline void Expect(bool holds, const char* promise) {
    if (!holds) Broken(promise);
}

// Runs set-up whose allocations a library keeps for the whole process where the leak checker
// cannot follow them (fontconfig's parsed configuration): what it allocates is never reported.
// Everything the game itself allocates stays checked.
template <typename SetUp>
void KeptByTheLibrary(SetUp setUp) {
#if defined(DEADSHIFT_FUZZ_LEAK_CHECKS)
    __lsan_disable();
    setUp();
    __lsan_enable();
#else
    setUp();
#endif
}

}  // namespace fuzz
