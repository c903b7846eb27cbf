// Deadshift: the game binary's entry point.
#include "core/BuildConfig.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("deadshift %.*s\nusage: deadshift [--help]\n",
                        static_cast<int>(GetBuildConfig().versionText.size()), GetBuildConfig().versionText.data());
            return 0;
        }
    }
    std::printf("Deadshift %.*s\n", static_cast<int>(GetBuildConfig().versionText.size()),
                GetBuildConfig().versionText.data());
    return 0;
}
