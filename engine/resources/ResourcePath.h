#pragma once

#include <string>

namespace Game {

// The data directory, '/', the resource folder, '/' and a name as one zero-terminated path, built on the
// caller's stack. A path that does not fit in 1,024 bytes (or a null name) stays empty, so it opens
// nothing rather than another file.
class ResourcePath {
public:
    // The folder below the data directory that holds the downloaded resources.
    static constexpr const char* kResourceFolder = "res";

    ResourcePath() { m_path[0] = '\0'; }
    explicit ResourcePath(const char* name);
    explicit ResourcePath(const std::string& name) : ResourcePath(name.c_str()) {}

    const char* c_str() const { return m_path; }
    operator const char*() const { return m_path; }
    bool IsEmpty() const { return m_path[0] == '\0'; }

private:
    char m_path[1024];
};

} // namespace Game
