// The run file reader: the input is read as a run file, as a replay or a downloaded ghost
// reads one.
// Promises: the reader never crashes, hangs or allocates beyond its limits; a run it accepts
// is well formed (every step within 1/240 to 1/15 s, inputs in frame order inside the run),
// and written again it reads back equal.

#include "fuzz/FuzzTarget.h"

#include <cstdlib>
#include <span>

#include "race/RunFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto run = runfile::Parse(std::span(data, size));
    if (!run) {
        if (run.Error().empty()) std::abort();
        return 0;
    }
    if (!runfile::Fault(run.Value()).empty()) std::abort();
    auto again = runfile::Parse(runfile::Serialize(run.Value()));
    if (!again || !(again.Value() == run.Value())) std::abort();
    return 0;
}
