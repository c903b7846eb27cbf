#pragma once
// How much a log line matters, most important first: a level lets through itself and every
// level above it in this list.

namespace engine {

enum class LogLevel { Error, Warning, Info, Debug };

}  // namespace engine
