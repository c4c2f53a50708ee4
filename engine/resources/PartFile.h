#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace Engine {

// A file's new content, written beside it as ".<name>.part-<pid>-<n>" and put in its place only when whole
// and on disk, so that an interrupted transfer or extraction leaves the old file or the new one. The name
// says which process made a leftover: a later run sweeps those of processes that are gone (SweepStale).
// The resource downloads and the archive extraction write through it.
class PartFile {
public:
    // Leftovers this old are swept even when a process of their number runs (a number used again).
    static constexpr long kStaleSeconds = 24 * 3600;

    // `mode` as for open(2), before the umask.
    PartFile(std::string targetPath, mode_t mode);
    // A file never committed is removed.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Makes the file beside the target under a name no other file has; false when it cannot be made.
    bool Open();
    // False (and the file is not committed) when the piece cannot be written.
    bool Write(const void* data, std::size_t size);
    // Flushes the bytes to disk and closes the file; false when that fails.
    bool Finish();
    // Finishes when not yet done, then puts the file in the target's place and flushes the folder; false,
    // with the target untouched and the file removed, when any step fails.
    bool Commit();

    const std::string& GetPath() const { return m_path; }

    // Whether a file name is one such file's, and of which process.
    static bool IsPartName(const std::string& name, pid_t& pid);
    // Removes, in the folder and every folder below it (symbolic links are not followed), the files of
    // this kind whose process is gone, or that nobody has written for kStaleSeconds. Files of this process
    // and of processes that run are kept while they are younger. Answers how many were removed.
    static int SweepStale(const std::string& folder);

private:
    void Discard();

    std::string m_target;
    std::string m_path;
    mode_t m_mode;
    int m_fd = -1;
    bool m_failed = false;
    bool m_finished = false;
};

} // namespace Engine
