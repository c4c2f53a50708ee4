/*
 * Collects the non-comment lines of a text file in order, without pairing keys with values. Open
 * records the path and then loads; repeated loads append until Clear.
 */
#include "engine/core/KeyValueFile_List.h"

#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueLineReader.h"

#include <cstdio>

namespace Engine {

void KeyValueFile_List::Open(const char* path, bool writeBack) {
    m_writeBack = writeBack;
    m_path = path != nullptr ? path : "";
    Load(path);
}

void KeyValueFile_List::Load(const char* path) {
    if (!IsFileExist(path)) {
        return;
    }
    std::FILE* file = std::fopen(path, "rt");
    if (file == nullptr) {
        return;
    }
    KeyValueLineReader reader(file);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.size() >= 2 && line[0] == '/' && line[1] == '/') {
            continue;
        }
        // Duplicates stay, and a line such as "$EMPTY" is kept literally.
        m_lines.push_back(line);
    }
    std::fclose(file);
}

void KeyValueFile_List::Clear() {
    m_path.clear();
    m_lines.clear();
}

} // namespace Engine
