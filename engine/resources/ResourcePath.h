#pragma once

#include <string>

namespace Game {

// The data directory, "/", the resource manager's folder, "/" and a name as one zero-terminated path,
// built on the caller's stack; a leading "../" of the name steps out of the folder. A name that would
// leave the data folder is refused with an error line, and so is a path over 1,023 characters: the buffer
// stays empty and names no file, rather than another one.
class ResourcePath {
public:
    static constexpr std::size_t kSize = 1024;

    ResourcePath() { m_path[0] = '\0'; }
    explicit ResourcePath(const char* name);
    explicit ResourcePath(const std::string& name) : ResourcePath(name.c_str()) {}

    const char* c_str() const { return m_path; }
    operator const char*() const { return m_path; }
    bool IsEmpty() const { return m_path[0] == '\0'; }

private:
    char m_path[kSize];
};

} // namespace Game
