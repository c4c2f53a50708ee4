#pragma once

#include <list>
#include <string>

namespace Engine {

// The lines of a key/value text file as one list in file order, comments
// ("//" lines) left out and '$' without meaning. It is never written.
class KeyValueFile_List {
public:
    KeyValueFile_List() = default;
    ~KeyValueFile_List() { Clear(); }

    void Open(const char* path, bool writeBack);
    // Appends the file's entries to the list.
    void Load(const char* path);
    void Clear();
    // Kept for symmetry with KeyValueFile; the list is never written.
    void SetWriteBack(bool writeBack) { m_writeBack = writeBack; }

    const std::string& GetPath() const { return m_path; }
    const std::list<std::string>& GetLines() const { return m_lines; }

private:
    std::string m_path;
    std::list<std::string> m_lines;
    bool m_writeBack = true;
};

} // namespace Engine
