#pragma once

#include <cstdint>
#include <string>

// The message API's log: every line goes to the console (Platform::Log, tag "PeltaApi") and to
// "PeltaApi.log" in the documents folder, which is cut to its last half megabyte when it has grown past a
// megabyte. A file that cannot be opened leaves the console line alone; it is tried again on the next call.
void PeltaApiLog(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

#define PELTA_API_LOG(...) PeltaApiLog(__FILE__, __LINE__, __VA_ARGS__)

namespace PeltaApiLogFile {
constexpr const char* kFileName = "PeltaApi.log";
constexpr const char* kTempFileName = "PeltaApiTemp.log";
constexpr std::int64_t kTrimAbove = 1048576;
constexpr std::int64_t kKeepBytes = 524288;
// The unit name a path gives in a line ("" for none).
std::string UnitName(const char* file);
// Tests only: closes the file so the next line opens it again.
void ResetInstance();
} // namespace PeltaApiLogFile
