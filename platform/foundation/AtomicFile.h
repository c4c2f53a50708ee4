#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace Platform {

// A new content for the file at `path`, written in pieces, that replaces the old one only when committed,
// so that a crash, a power cut or a failed transfer at any moment leaves either the old content or the new
// one, whole: a new file beside the target (made with `mode`, never wider), written and flushed to disk,
// renamed over the target, and the folder flushed so the rename itself survives. A writer destroyed
// before Commit removes its file and leaves the target untouched.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path, mode_t mode = 0600);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the new file beside the target; false when it cannot be made.
    bool Open();
    // False (and every later step fails) when the piece cannot be written.
    bool Write(const void* data, std::size_t size);
    // Flushes and renames over the target; false, with the target untouched, when any step fails.
    bool Commit();

private:
    void Discard();

    std::string m_path;
    std::string m_temporary;
    mode_t m_mode;
    int m_fd = -1;
    bool m_failed = false;
};

// Replaces the file at `path` with `bytes` through one AtomicFileWriter. False (the old file untouched,
// no temporary left) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0600);

// Writes all `size` bytes to `fd`, going on after interrupted and partial writes; false on any failure.
bool WriteWhole(int fd, const void* data, std::size_t size);

// Flushes the folder that holds `path`, so that renames and new names in it survive a power cut.
bool SyncFolderOf(const std::string& path);

} // namespace Platform
