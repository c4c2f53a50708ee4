#include "platform/foundation/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
bool WriteWhole(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

AtomicFileWriter::AtomicFileWriter(std::string path, mode_t mode) : m_path(std::move(path)), m_mode(mode) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open() {
    if (m_fd >= 0 || m_failed) {
        return m_fd >= 0;
    }
    // mkstemp makes the file 0600 and exclusively, so no other user sees the bytes before the mode is set.
    m_temporary = m_path + ".XXXXXX";
    m_fd = mkstemp(m_temporary.data());
    if (m_fd < 0) {
        m_temporary.clear();
    }
    if (m_fd < 0 || fchmod(m_fd, m_mode & 0777) != 0) {
        Discard();
        m_failed = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (m_fd < 0 || m_failed || !WriteWhole(m_fd, data, size)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    bool ok = fsync(m_fd) == 0;
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    if (!ok || rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
        m_failed = true;
        return false;
    }
    m_temporary.clear();
    // The new content is on disk; a folder that cannot be flushed still holds it under the new name.
    SyncFolderOf(m_path);
    return true;
}

void AtomicFileWriter::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    AtomicFileWriter writer(path, mode);
    return writer.Open() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

} // namespace Platform
