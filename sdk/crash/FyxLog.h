#pragma once

// The crash-report SDK's log lines. A line starting "FYX_ERROR:" is printed from level 1, "FYX_WARN:" from 3,
// "FYX_INFO:" from 4; other lines always. The level is the facade's (CrashReporter::setLogLevel).
namespace FyxLogging {

int GetLevel();
void SetLevel(int level);
bool Allows(const char* line);
void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace FyxLogging

#define FYX_LOG(...) ::FyxLogging::Print(__VA_ARGS__)
