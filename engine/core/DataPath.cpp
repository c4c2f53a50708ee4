#include "engine/core/DataPath.h"

#include "engine/core/FileUtility.h"
#include "engine/core/RelativePath.h"
#include "platform/log/Log.h"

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
    // Names come from the name table, package lists and archives as well as from the code: one that would
    // leave the data directory names no file, so nothing is opened, written or removed there.
    if (!IsContainedRelativePath(name)) {
        Platform::Log(Platform::LogLevel::Error, "Engine",
                      "refused the name \"%s\": not a path inside the data folder", name);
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
