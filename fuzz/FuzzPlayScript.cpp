// Play scripts as the runner reads them. Promises: a script either reads, with at most one step
// a line, or fails naming its file and the line at fault ("fuzz.play:LINE: ..."), never
// crashes; every time a step names is a finite number of seconds.

#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <string>

#include "engine/playscript/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const engine::Result<engine::PlayScript> script = engine::PlayScript::Parse(text, "fuzz.play");
    if (!script) {
        const std::string& error = script.Error();
        fuzz::Expect(error.rfind("fuzz.play:", 0) == 0, "a bad script names its file");
        std::size_t digits = 0;
        while (10 + digits < error.size() && error[10 + digits] >= '0' && error[10 + digits] <= '9') ++digits;
        fuzz::Expect(digits > 0 && error.compare(10 + digits, 2, ": ") == 0, "and the line at fault");
        return 0;
    }
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    fuzz::Expect(script.Value().steps.size() <= lines, "at most one step a line");
    for (const engine::PlayStep& step : script.Value().steps)
        fuzz::Expect(std::isfinite(step.seconds), "a step's time is a finite number of seconds");
    return 0;
}
