#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace Platform {

// Replaces the file at `path` with `bytes` so that a crash or a power cut at any moment leaves either the
// old content or the new one, whole: a new file beside the target (made with `mode`, never wider), written
// and flushed to disk, renamed over the target, and the folder flushed so the rename itself survives.
// False (the old file untouched, no temporary left) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0600);

// Flushes the folder that holds `path`, so that renames and new names in it survive a power cut.
bool SyncFolderOf(const std::string& path);

} // namespace Platform
