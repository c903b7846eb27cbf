#pragma once
// The game's one log. Every part of the game (engine, game code, services) writes its
// problems and notable events here, named by an area ("prefs", "fade", "web"), never to
// standard error directly. By default lines go to standard error as "[area] message" for
// info and "[area] error: message" / "warning: " / "debug: " for the others; Debug is held
// back unless the level says otherwise (SetLevel, or DEADSHIFT_LOG=error|warning|info|debug
// in the environment at start). Tests swap the sink with LogCapture.
//
// Nothing secret goes into a line: no password, key, salt, signature, restore ID or user ID
// in full, no web address with its query. Masked() shows enough of an identifier to tell two
// apart (one shorter than twelve shows only its length). Safe to call from any thread; the sink is called under a lock, one line at a time.

#include "engine/log/LogLevel.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view area, std::string_view message)>;

    static void Error(std::string_view area, std::string_view message) { Write(LogLevel::Error, area, message); }
    static void Warning(std::string_view area, std::string_view message) { Write(LogLevel::Warning, area, message); }
    static void Info(std::string_view area, std::string_view message) { Write(LogLevel::Info, area, message); }
    static void Debug(std::string_view area, std::string_view message) { Write(LogLevel::Debug, area, message); }
    static void Write(LogLevel level, std::string_view area, std::string_view message);

    // The most detailed level written; lines below it are dropped before any formatting.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Enabled(LogLevel level) { return level <= Level(); }

    // Replaces where lines go (an empty sink means standard error) and returns the one before.
    static Sink SetSink(Sink sink);

    // One line as the standard-error sink writes it, without the line end.
    static std::string Format(LogLevel level, std::string_view area, std::string_view message);

    // An identifier shown by its first four characters and its length ("a1b2…(32)"), so a log
    // can tell two apart without holding either.
    static std::string Masked(std::string_view secret);
};

}  // namespace engine
