/*
 * Turns the text of a play script into a list of checked steps. Load reads the file and passes its
 * text to Parse, which cuts it into lines and gives each line its own LineReader. ParseStep looks
 * the first word up in STEPS, then pulls that step's arguments from the same reader in order.
 * Anything wrong on a line is thrown as a LineError, and Parse turns it into a failed Result with
 * file and line in front. Names and number ranges are checked here, so the code that performs the
 * steps can convert them again without checking.
 */
#include "engine/playscript/PlayScript.h"

#include "engine/platform/InputEvent.h"
#include "engine/platform/PadInput.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

constexpr double LONGEST_WAIT = 86400.0;  // s; a longer wait is a typo, not a test

// The name is what a script line must start with, compared exactly; usage is quoted in the errors
// for missing and surplus arguments.
struct StepSyntax {
    const char* name;
    PlayStep::Kind kind;
    const char* usage;
};

// A new step needs a row here, a case in ParseStep for its arguments and an entry in StepHelp's
// text, which is written by hand and not built from this table.
constexpr StepSyntax STEPS[] = {
    {"wait", PlayStep::Kind::Wait, "wait SECONDS"},
    {"wait-scene", PlayStep::Kind::WaitScene, "wait-scene NAME [TIMEOUT]"},
    {"wait-object", PlayStep::Kind::WaitObject, "wait-object PATH [TIMEOUT]"},
    {"wait-gone", PlayStep::Kind::WaitGone, "wait-gone PATH [TIMEOUT]"},
    {"click", PlayStep::Kind::Click, "click PATH"},
    {"hold", PlayStep::Kind::Hold, "hold PATH SECONDS"},
    {"drag", PlayStep::Kind::Drag, "drag PATH DX DY [SECONDS]"},
    {"key", PlayStep::Kind::Key, "key NAME"},
    {"type", PlayStep::Kind::Type, "type PATH TEXT"},
    {"expect-text", PlayStep::Kind::ExpectText, "expect-text PATH TEXT"},
    {"print-text", PlayStep::Kind::PrintText, "print-text PATH"},
    {"expect-same-text", PlayStep::Kind::ExpectSameText, "expect-same-text PATH"},
    {"screenshot", PlayStep::Kind::Screenshot, "screenshot FILE.png"},
    {"pad", PlayStep::Kind::Pad, "pad BUTTON [SECONDS]"},
    {"pad-axis", PlayStep::Kind::PadAxis, "pad-axis AXIS VALUE [SECONDS]"},
    {"expect-rumble", PlayStep::Kind::ExpectRumble, "expect-rumble COUNT"},
    {"lose-focus", PlayStep::Kind::LoseFocus, "lose-focus"},
    {"quit", PlayStep::Kind::Quit, "quit"},
};

// Carries just the description of the mistake. The code that throws it does not know the file, so
// Parse adds "FILE:LINE: " when it catches it.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Walks one line: words, quoted arguments, the bare rest of a line, the comment mark.
class LineReader {
public:
    // Keeps a view, not a copy: the line's text must outlive the reader. The strings it returns
    // are copies and have no such tie.
    explicit LineReader(std::string_view line_) : line(line_) {}

    // Moves the cursor past spaces before it looks, so after a false answer line[at] is the first
    // character of an argument. Next and Rest rely on that. A comment counts as the end.
    bool AtEnd() {
        SkipSpaces();
        return at >= line.size() || IsCommentStart();
    }

    // The next word or quoted argument; nothing at the end of the line.
    std::optional<std::string> Next() {
        if (AtEnd()) return std::nullopt;
        if (line[at] == '"') return Quoted();
        const std::size_t start = at;
        // A '#' within a word is part of it, as the comment test happens before the word starts:
        // "a#b" is one word, while "a #b" is the word "a" and a comment.
        while (at < line.size() && !IsSpace(line[at])) {
            if (line[at] == '"') throw LineError("a quote inside a word; quote the whole argument");
            ++at;
        }
        return std::string(line.substr(start, at - start));
    }

    // The rest of the line as one text: quoted, or bare up to a comment (trailing spaces cut).
    std::optional<std::string> Rest() {
        if (AtEnd()) return std::nullopt;
        if (line[at] == '"') return Quoted();
        // Looking at line[end - 1] cannot run off the front: AtEnd has already ruled out a '#' at
        // position 0. For "hi there  # note" the scan stops at the '#', and the trim below then
        // leaves "hi there".
        std::size_t end = at;
        while (end < line.size() && !(line[end] == '#' && IsSpace(line[end - 1]))) ++end;
        std::size_t last = end;
        while (last > at && IsSpace(line[last - 1])) --last;
        std::string text(line.substr(at, last - at));
        // Leaves the cursor on the comment or at the end of the line, so the check for surplus
        // arguments in ParseStep passes after a bare text.
        at = end;
        return text;
    }

private:
    // Counting '\r' as a space lets files with Windows line ends parse the same: Parse cuts at
    // '\n' and leaves the '\r' at the end of the line.
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    // Reads line[at] without a bounds check, so the caller must know that at is inside the line;
    // AtEnd tests that first.
    bool IsCommentStart() const { return line[at] == '#' && (at == 0 || IsSpace(line[at - 1])); }
    void SkipSpaces() {
        while (at < line.size() && IsSpace(line[at])) ++at;
    }

    // Expects the cursor on the opening quote and leaves it just past the closing one. An empty
    // pair of quotes gives an empty string, which callers can tell from no argument at all.
    std::string Quoted() {
        std::string out;
        ++at;  // opening quote
        while (at < line.size()) {
            const char c = line[at++];
            if (c == '"') {
                // Without this, "a"b would silently read as two arguments, a and b.
                if (at < line.size() && !IsSpace(line[at])) throw LineError("text after a closing quote");
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unclosed
            // quote. The breaks in the switch below end just the switch, and reading goes on.
            if (at >= line.size()) break;
            switch (const char e = line[at++]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw LineError(std::string("unknown escape \\") + e + " (use \\n \\t \\\" \\\\)");
            }
        }
        throw LineError("a quote that is never closed");
    }

    std::string_view line;
    std::size_t at = 0;
};

double ParseSeconds(const std::string& word, const char* what) {
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The whole word has to be a number: "abc" stops at its first character, "5s" stops at the s,
    // "1e999" is out of range, and "inf" and "nan" are not finite. An optional argument written as
    // \"\" also ends here, since nothing is converted.
    if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < 0.0 ||
        value > LONGEST_WAIT) {
        throw LineError(std::string(what) + " must be a number of seconds from 0 to 86400, not \"" + word + "\"");
    }
    return value;
}

float ParseDistance(const std::string& word, const char* what) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // Like ParseSeconds but with a sign, as a drag may go left or up. The limit is checked while
    // the value is still a double, before it is narrowed to float.
    if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > 10000.0)
        throw LineError(std::string(what) + " must be a distance in screen units from -10000 to 10000, not \"" + word + "\"");
    return static_cast<float>(value);
}

// The reader must stand just after the step's name. The order of the calls in each case is the
// order of the arguments in the script.
PlayStep ParseStep(LineReader& reader, const std::string& name, int lineNumber) {
    const StepSyntax* syntax = nullptr;
    for (const StepSyntax& s : STEPS)
        if (name == s.name) syntax = &s;
    if (!syntax) throw LineError("unknown step \"" + name + "\" (deadshift --play-script --help lists the steps)");

    PlayStep step;
    step.kind = syntax->kind;
    step.line = lineNumber;
    // Fetches an argument the step cannot do without. An empty quoted one counts as missing, so
    // paths and names taken through here are never empty.
    auto required = [&](const char* what) {
        std::optional<std::string> word = reader.Next();
        if (!word || word->empty()) throw LineError(std::string("missing ") + what + ": " + syntax->usage);
        return *word;
    };
    using Kind = PlayStep::Kind;
    switch (step.kind) {
    case Kind::Wait: step.seconds = ParseSeconds(required("SECONDS"), "SECONDS"); break;
    case Kind::WaitScene:
    case Kind::WaitObject:
    case Kind::WaitGone: {
        step.path = required(step.kind == Kind::WaitScene ? "NAME" : "PATH");
        const std::optional<std::string> timeout = reader.Next();
        // A written timeout of 0 is kept as 0 and does not fall back to the default.
        step.seconds = timeout ? ParseSeconds(*timeout, "TIMEOUT") : PlayStep::DEFAULT_TIMEOUT;
        break;
    }
    case Kind::Click:
    case Kind::PrintText:
    case Kind::ExpectSameText: step.path = required("PATH"); break;
    case Kind::Hold:
        step.path = required("PATH");
        step.seconds = ParseSeconds(required("SECONDS"), "SECONDS");
        break;
    case Kind::Drag: {
        step.path = required("PATH");
        // A braced list is evaluated from left to right, so DX is read from the line before DY.
        // Ordinary function arguments would not promise that order.
        step.dragBy = {ParseDistance(required("DX"), "DX"), ParseDistance(required("DY"), "DY")};
        const std::optional<std::string> seconds = reader.Next();
        step.seconds = seconds ? ParseSeconds(*seconds, "SECONDS") : PlayStep::DEFAULT_DRAG_SECONDS;
        break;
    }
    case Kind::Key:
        step.text = required("NAME");
        if (KeyFromName(step.text) == Key::Unknown)
            throw LineError("unknown key \"" + step.text +
                            "\" (Escape, Return, Space, Up, Down, Left, Right, Backspace, Tab, A-Z, 0-9)");
        break;
    case Kind::Type:
    case Kind::ExpectText: {
        step.path = required("PATH");
        std::optional<std::string> text = reader.Rest();
        // Bypasses required because an empty text is a valid wish here: expect-text PATH \"\"
        // checks that nothing is shown, while leaving TEXT out is an error.
        if (!text) throw LineError(std::string("missing TEXT: ") + syntax->usage + " (\"\" for an empty text)");
        step.text = std::move(*text);
        break;
    }
    case Kind::Screenshot:
        step.path = required("FILE");
        // The shortest name accepted is five characters, such as "a.png"; ".png" alone has no name
        // before the ending. The comparison is case-sensitive, so "a.PNG" is refused.
        if (step.path.size() < 5 || step.path.compare(step.path.size() - 4, 4, ".png") != 0)
            throw LineError("a screenshot is written as PNG: the file name must end in .png");
        break;
    case Kind::Pad: {
        step.text = required("BUTTON");
        if (PadButtonFromName(step.text) == PadButton::Unknown)
            throw LineError("unknown controller button \"" + step.text +
                            "\" (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                            "rightshoulder, dpup, dpdown, dpleft, dpright)");
        const std::optional<std::string> seconds = reader.Next();
        step.seconds = seconds ? ParseSeconds(*seconds, "SECONDS") : PlayStep::DEFAULT_PAD_SECONDS;
        break;
    }
    case Kind::PadAxis: {
        step.text = required("AXIS");
        const PadAxis axis = PadAxisFromName(step.text);
        if (axis == PadAxis::Unknown)
            throw LineError("unknown controller axis \"" + step.text +
                            "\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        const std::string word = required("VALUE");
        char* end = nullptr;
        // Needs no errno check: an overflow comes back as infinity and fails the isfinite test
        // below.
        step.value = std::strtod(word.c_str(), &end);
        const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
        if (end == word.c_str() || *end != '\0' || !std::isfinite(step.value) || step.value > 1.0 ||
            step.value < (trigger ? 0.0 : -1.0))
            throw LineError(std::string("VALUE must be a number from ") + (trigger ? "0" : "-1") + " to 1, not \"" + word + "\"");
        const std::optional<std::string> seconds = reader.Next();
        // A negative time means the axis stays where it was put. ParseSeconds refuses negative
        // numbers, so a script cannot write this marker itself; a written 0 still means a return
        // to rest.
        step.seconds = seconds ? ParseSeconds(*seconds, "SECONDS") : -1.0;
        break;
    }
    case Kind::ExpectRumble: {
        const std::string word = required("COUNT");
        char* end = nullptr;
        const long count = std::strtol(word.c_str(), &end, 10);
        // True when exactly one '+' follows the digits: "3+" gives count 3 with atLeast set, while
        // "3++" and "3x" are refused.
        const bool atLeast = end != word.c_str() && *end == '+' && end[1] == '\0';
        // The upper limit also catches overflow, where strtol returns the largest long, and keeps
        // the count small enough to be turned into an int later.
        if (end == word.c_str() || (*end != '\0' && !atLeast) || count < 0 || count > 100000)
            throw LineError("COUNT must be a whole number from 0 (N+ for at least N), not \"" + word + "\"");
        if (atLeast) step.text = "+";
        step.value = static_cast<double>(count);
        break;
    }
    case Kind::LoseFocus:
    case Kind::Quit: break;
    }
    // Makes a forgotten quote visible: click My Button takes "My" as the path and fails on
    // "Button" instead of looking for the wrong object.
    if (!reader.AtEnd()) throw LineError(std::string("too many arguments: ") + syntax->usage);
    return step;
}

}  // namespace

// Stops at the first bad line and drops the steps read so far. Empty text is one blank line and
// gives a script without steps, which is a success. The steps own their strings, so text may go
// away afterwards.
Result<PlayScript> PlayScript::Parse(std::string_view text, std::string fileName) {
    PlayScript script;
    script.fileName = std::move(fileName);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        // Moved on before the line is read, so that the continue for a blank line still advances.
        // If the last line is blank, the break at the bottom is skipped, but start is then
        // text.size() + 1 and the loop condition ends it.
        start = end + 1;
        try {
            LineReader reader(line);
            const std::optional<std::string> name = reader.Next();
            if (!name) continue;
            script.steps.push_back(ParseStep(reader, *name, lineNumber));
        } catch (const LineError& e) {
            return Result<PlayScript>::Fail(script.fileName + ":" + std::to_string(lineNumber) + ": " + e.what());
        }
        if (end == text.size()) break;
    }
    return Result<PlayScript>::Ok(std::move(script));
}

Result<PlayScript> PlayScript::Load(const std::string& file) {
    // A folder opens as a file here and reads as no steps at all: a run that does nothing.
    std::error_code ec;
    // The error_code form does not throw. If the check itself fails it answers false, and the open
    // below reports the problem.
    if (std::filesystem::is_directory(file, ec))
        return Result<PlayScript>::Fail(file + ": cannot read the play script: it is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<PlayScript>::Fail(file + ": cannot read the play script: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it is no error here and parses to no
    // steps.
    if (in.bad()) return Result<PlayScript>::Fail(file + ": cannot read the play script");
    return Parse(text.str(), file);
}

// One string literal, so the pointer stays valid for the whole run. The defaults named in it (10
// s, 0.25, 0.05) are typed out and have to be changed along with the constants in PlayStep.
const char* PlayScript::StepHelp() {
    return "A play script has one step a line; '#' starts a comment. Steps:\n"
           "  wait SECONDS                 let that much time pass on the game's clock\n"
           "  wait-scene NAME [TIMEOUT]    until NAME is the current scene and its fade-in has ended\n"
           "  wait-object PATH [TIMEOUT]   until the object exists and is active\n"
           "  wait-gone PATH [TIMEOUT]     until the object is destroyed or inactive\n"
           "  click PATH                   press and release the pointer at the widget's centre\n"
           "  hold PATH SECONDS            press there, keep it pressed that long, release\n"
           "  drag PATH DX DY [SECONDS]    press there, move by DX, DY screen units (+y down) over\n"
           "                               SECONDS (0.25), release: scrolls a list\n"
           "  key NAME                     press and release a key (Escape, Return, Space, Up, Down,\n"
           "                               Left, Right, Backspace, Tab, A-Z, 0-9)\n"
           "  type PATH TEXT               click an input field and type TEXT into it\n"
           "  expect-text PATH TEXT        the widget shows exactly TEXT now\n"
           "  print-text PATH              write PATH<TAB>shown text to standard output\n"
           "  expect-same-text PATH        the widget shows what the last print-text of PATH wrote\n"
           "  screenshot FILE.png          write the frame as the player sees it (a relative FILE is\n"
           "                               beside the script)\n"
           "  pad BUTTON [SECONDS]         press a button of a game controller (SDL's names: a, b, x, y,\n"
           "                               start, back, leftshoulder, rightshoulder, dpup, dpdown, dpleft,\n"
           "                               dpright, ...) and let go after SECONDS (0.05); the first pad\n"
           "                               step plugs in the script's own virtual controller\n"
           "  pad-axis AXIS VALUE [SECONDS]  move an axis (leftx, lefty, rightx, righty: -1 to 1;\n"
           "                               lefttrigger, righttrigger: 0 to 1) and, given SECONDS, back\n"
           "                               to rest after that long\n"
           "  expect-rumble COUNT          the script's controller has rumbled COUNT times (COUNT+: at\n"
           "                               least that many)\n"
           "  lose-focus                   the window loses the focus (another window is chosen)\n"
           "  quit                         end the game\n"
           "PATH is the object's path from its root (\"CanvasDialog/ImageBG/ButtonClose\"), the end of\n"
           "one (\"ImageBG/ButtonClose\") or its name alone, when that names one object. Quote an argument\n"
           "with spaces: \"two words\" (\\n \\t \\\" \\\\ inside); TEXT may also be the bare rest of the line.\n"
           "TIMEOUT defaults to 10 s. A failed step ends the game with exit code 3, one line\n"
           "FILE:LINE: what failed on standard error, and the frame of that moment in FILE.fail.png.\n"
           "Clicks and keys go through the same input path as a finger or the mouse: a dimmer, a\n"
           "covering dialog or a disabled button stops them as it would stop a player.\n";
}

}  // namespace engine
