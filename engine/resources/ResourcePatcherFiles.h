#pragma once

// The small file and text chores that several of the patcher's steps share. Internal to the patcher's
// source files.
#include <cstdint>
#include <string>

namespace Game {
namespace PatcherFiles {

inline constexpr const char* kLogTag = "Patcher";
// The installed resource version and the installed master-data version.
inline constexpr const char* kLocalVersionFile = "res_ver.txt";
inline constexpr const char* kMasterDataVersionFile = "vermdb";

// A version file in the data directory: one decimal number; 0 when it is missing or unreadable.
int ReadVersionFile(const char* name);
bool WriteVersionFile(const char* name, int version);

// True when the file is gone afterwards (also when it was never there).
bool RemoveIfExists(const char* path);

// Whether the name's extension, lower-cased, is "zip".
bool IsZipName(const std::string& name);

// A text of the name table's UI names.
std::string GetUIName(uint32_t id);

} // namespace PatcherFiles
} // namespace Game
