#pragma once
// A play script: the steps a tester (or a test) wants the running game to perform, one a
// line, read from a text file. This is the parsed form; PlayScriptRunner performs it on a
// live World, one frame at a time. Reading the whole file first means a typo on the last
// line is reported before the game has played a second.
//
// Line syntax: a step name, then its arguments separated by spaces. An argument with spaces
// (or one that is empty) is written in double quotes, with \" \\ \n \t inside. A text that
// ends a line (type, expect-text) may also be written bare: the rest of the line, as it
// stands. '#' at the start of a line or after a space (outside quotes) starts a comment.

#include "engine/math/Vector2.h"
#include "engine/util/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlayStep {
    enum class Kind {
        Wait,        // seconds
        WaitScene,   // path = scene name, timeout
        WaitObject,  // path, timeout
        WaitGone,    // path, timeout
        Click,       // path
        Hold,        // path, seconds
        Drag,        // path, dragBy, seconds
        Key,         // text = key name
        Type,        // path, text
        ExpectText,  // path, text
        PrintText,   // path
        ExpectSameText,  // path: shows what the last print-text of that path wrote
        Screenshot,  // path = file (relative: beside the script)
        Pad,         // text = controller button name, seconds held
        PadAxis,     // text = axis name, value, seconds held (< 0: left there)
        ExpectRumble,  // value = rumbles the script's controller has had (text "+": at least)
        LoseFocus,   // the window loses the focus, as when the player switches to another
        Quit,
    };
    static constexpr double DEFAULT_TIMEOUT = 10.0;  // s of game clock
    static constexpr double DEFAULT_DRAG_SECONDS = 0.25;  // s, a quick swipe
    static constexpr double DEFAULT_PAD_SECONDS = 0.05;   // s, a quick press of a button

    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line of the script
    std::string path;      // object path, scene name or file, by kind
    std::string text;      // key name or text, by kind
    double seconds = 0.0;  // wait, hold or drag length, or the timeout of a wait-* step (s)
    Vector2 dragBy;        // canvas units the pointer moves in a drag (+y down)
    double value = 0.0;    // an axis position ([-1, 1], triggers [0, 1]) or a count, by kind
};

struct PlayScript {
    std::string fileName;  // as given, for messages
    std::vector<PlayStep> steps;

    // Parses a whole script; on a bad line the error reads "FILE:LINE: what is wrong".
    static Result<PlayScript> Parse(std::string_view text, std::string fileName);
    // Reads and parses the file; an unreadable file is an error "FILE: reason".
    static Result<PlayScript> Load(const std::string& file);

    // Where the frame of a failure goes: FILE.fail.png beside the script.
    static std::string FailureFramePath(const std::string& scriptFile) { return scriptFile + ".fail.png"; }

    // The step list, as the game's --play-script --help prints it.
    static const char* StepHelp();
};

}  // namespace engine
