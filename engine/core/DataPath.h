#pragma once

#include <string>

namespace Engine {

// The process-wide, zero-filled buffer of kPathBufferSize (1,024) bytes that
// holds the writable data directory; it lives as long as the process.
char* GetDataDirectoryBuffer();
std::string GetDataDirectory();
// Called at shutdown; the buffer is static, so there is nothing to free.
void ReleaseDataDirectoryBuffer();

// The data directory, '/' and a name as one zero-terminated path, built on the
// caller's stack. A name that is not a contained relative path (empty,
// absolute, or with a ".." component) is refused with an error line naming it,
// and so is a path that does not fit in 1,024 bytes: the buffer stays empty,
// so it opens nothing rather than another file.
class DataPath {
public:
    explicit DataPath(const char* name);
    explicit DataPath(const std::string& name) : DataPath(name.c_str()) {}

    const char* c_str() const { return m_path; }
    operator const char*() const { return m_path; }
    bool IsEmpty() const { return m_path[0] == '\0'; }

private:
    char m_path[1024];
};

} // namespace Engine
