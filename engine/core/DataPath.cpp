#include "engine/core/DataPath.h"

#include "engine/core/FileUtility.h"

#include <cstring>

namespace Engine {

static_assert(sizeof(DataPath) == kPathBufferSize, "a data path is nothing but its buffer");

char* GetDataDirectoryBuffer() {
    static char buffer[kPathBufferSize];
    return buffer;
}

std::string GetDataDirectory() {
    const char* buffer = GetDataDirectoryBuffer();
    return std::string(buffer, strnlen(buffer, kPathBufferSize));
}

void ReleaseDataDirectoryBuffer() {}

DataPath::DataPath(const char* name) {
    m_path[0] = '\0';
    if (name == nullptr) {
        return;
    }
    const char* directory = GetDataDirectoryBuffer();
    const std::size_t directoryLength = strnlen(directory, kPathBufferSize);
    const std::size_t nameLength = std::strlen(name);
    // Directory, '/', name and the terminator must all fit.
    if (directoryLength >= kPathBufferSize || nameLength >= kPathBufferSize - directoryLength - 1) {
        return;
    }
    std::memcpy(m_path, directory, directoryLength);
    m_path[directoryLength] = '/';
    std::memcpy(m_path + directoryLength + 1, name, nameLength);
    m_path[directoryLength + 1 + nameLength] = '\0';
}

} // namespace Engine
