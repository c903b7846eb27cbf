// Runs a fuzz target once over files, as CI does without clang: every argument is a file or a
// folder (read recursively, in name order); each file is one input. A folder that does not
// exist is passed over with a note (a seed folder of a resource kind the tree does not have
// yet). A broken promise aborts the run, naming the input first.
//
//   fuzz_<Target>_replay <file or folder>...

#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        } else if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            std::cerr << "replay: " << arg.string() << " does not exist; passed over\n";
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::cerr << "replay: " << input.string() << "\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replay: " << inputs.size() << " inputs, no broken promise\n";
    return 0;
}
