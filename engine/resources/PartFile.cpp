/*
 * Writes new content to a uniquely named file in the target's own folder, then renames it over the
 * target. The calls run Open, Write as often as needed, then Commit, which finishes the file
 * itself if the caller has not. An m_fd of 0 or more means the file is open, and a non-empty
 * m_path means it is still this object's to delete, which Discard does. SweepStale recognises by
 * name and removes what ended processes left behind.
 */
#include "engine/resources/PartFile.h"

#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

constexpr const char* kPartMarker = ".part-";

// Checks [begin, end); an empty range is refused, so a name lacking its pid or counter does not
// pass.
bool AllDigits(const std::string& text, std::size_t begin, std::size_t end) {
    if (begin >= end) {
        return false;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// A process of that number runs (another user's counts: it cannot be signalled, but it is there).
bool ProcessRuns(pid_t pid) {
    return kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

PartFile::PartFile(std::string targetPath, mode_t mode) : m_target(std::move(targetPath)), m_mode(mode) {}

PartFile::~PartFile() {
    Discard();
}

bool PartFile::Open() {
    if (m_fd >= 0) {
        return true;
    }
    // Shared by all instances, so two writers of one target in this process get different names.
    static std::atomic<unsigned int> s_counter{0};
    const std::size_t separator = m_target.find_last_of('/');
    const std::string folder =
        separator == std::string::npos ? std::string() : m_target.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? m_target : m_target.substr(separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "data/a.png" in process 42 with the counter at 0 this gives "data/.a.png.part-42-0".
        // Staying in the target's folder keeps the later rename within one file system.
        m_path = folder + "." + name + kPartMarker + std::to_string(getpid()) + "-" +
                 std::to_string(s_counter.fetch_add(1));
        // O_EXCL makes an existing name fail with EEXIST instead of opening another writer's file.
        m_fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode);
        if (m_fd >= 0) {
            m_failed = false;
            m_finished = false;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    // No file was made, so Discard must not find a path here and unlink a file that belongs to
    // someone else.
    m_path.clear();
    return false;
}

bool PartFile::Write(const void* data, std::size_t size) {
    // A failure sticks: later pieces are refused and Finish answers false, so content with a gap
    // is never put in place.
    if (m_fd < 0 || m_failed || !Platform::WriteWhole(m_fd, data, size)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool PartFile::Finish() {
    if (m_finished) {
        return !m_failed;
    }
    if (m_fd < 0) {
        return false;
    }
    // The bytes reach the disk before the file takes the old one's place: after a power cut the name holds
    // the old content or the new, never an empty file.
    bool ok = !m_failed && fsync(m_fd) == 0;
    // close stands first so that the descriptor is released even when the flush failed.
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    m_finished = true;
    m_failed = !ok;
    return ok;
}

bool PartFile::Commit() {
    // The empty path catches a second Commit, where Finish still answers true but nothing is left
    // to rename.
    if (!Finish() || m_path.empty()) {
        Discard();
        return false;
    }
    // The rename replaces the old file in one step.
    const bool placed = std::rename(m_path.c_str(), m_target.c_str()) == 0;
    if (placed) {
        // The part name is gone after the rename; clearing it keeps Discard from unlinking that
        // path.
        m_path.clear();
    }
    Discard();
    if (placed) {
        Platform::SyncFolderOf(m_target);
    }
    return placed;
}

void PartFile::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_path.empty()) {
        unlink(m_path.c_str());
        m_path.clear();
    }
}

bool PartFile::IsPartName(const std::string& name, pid_t& pid) {
    // "." name ".part-" pid "-" counter
    const std::size_t marker = name.rfind(kPartMarker);
    if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 2) {
        return false;
    }
    const std::size_t pidBegin = marker + std::char_traits<char>::length(kPartMarker);
    const std::size_t dash = name.find('-', pidBegin);
    // In ".a.png.part-42-0" the pid starts at 12 and the dash is at 14. Nine digits at most keep
    // the number within a 32-bit pid_t.
    if (dash == std::string::npos || !AllDigits(name, pidBegin, dash) ||
        !AllDigits(name, dash + 1, name.size()) || dash - pidBegin > 9) {
        return false;
    }
    pid = static_cast<pid_t>(std::stol(name.substr(pidBegin, dash - pidBegin)));
    // Zero is refused because kill with pid 0 addresses the caller's whole process group.
    return pid > 0;
}

int PartFile::SweepStale(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        return 0;
    }
    const pid_t self = getpid();
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // An iteration error ends the sweep early, and the count so far is returned.
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        pid_t pid = 0;
        struct stat status;
        // lstat looks at the entry itself, so a symbolic link with a matching name is skipped.
        if (!IsPartName(it->path().filename().string(), pid) || lstat(it->path().c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        // Age alone is enough, even for this process's own files: 90,000 seconds without a write
        // exceeds the 86,400 allowed.
        const bool old = now - status.st_mtime > kStaleSeconds;
        const bool gone = pid != self && !ProcessRuns(pid);
        if ((old || gone) && unlink(it->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace Engine
