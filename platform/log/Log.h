#pragma once

#include <functional>

// The one place that writes logs. Every subsystem passes its own tag ("Engine", "Netkit", "Patcher"...).
// Callers never pass secrets (keys, tokens, passwords) to it.
namespace Platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Messages below the level are dropped. The default is Info; tests start at Off (see tests/support).
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
bool IsLogEnabled(LogLevel level);

// Reads the level from KELVARIN_LOG ("debug", "info", "warning", "error", "off"), else keeps `fallback`.
void SetLogLevelFromEnvironment(LogLevel fallback);

// Where the formatted lines go; the default writes "[level] tag: message" to standard error.
// An empty sink restores the default.
using LogSink = std::function<void(LogLevel level, const char* tag, const char* message)>;
void SetLogSink(LogSink sink);

void Log(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace Platform
