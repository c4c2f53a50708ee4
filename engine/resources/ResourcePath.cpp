#include "engine/resources/ResourcePath.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"

#include <cstring>

namespace Game {

static_assert(sizeof(ResourcePath) == Engine::kPathBufferSize, "a resource path is nothing but its buffer");

ResourcePath::ResourcePath(const char* name) {
    m_path[0] = '\0';
    if (name == nullptr) {
        return;
    }
    const char* directory = Engine::GetDataDirectoryBuffer();
    const std::size_t directoryLength = strnlen(directory, Engine::kPathBufferSize);
    const std::size_t folderLength = std::strlen(kResourceFolder);
    const std::size_t nameLength = std::strlen(name);
    // Directory, '/', folder, '/', name and the terminator must all fit.
    const std::size_t fixed = directoryLength + 1 + folderLength + 1 + 1;
    if (fixed > Engine::kPathBufferSize || nameLength > Engine::kPathBufferSize - fixed) {
        return;
    }
    char* at = m_path;
    std::memcpy(at, directory, directoryLength);
    at += directoryLength;
    *at++ = '/';
    std::memcpy(at, kResourceFolder, folderLength);
    at += folderLength;
    *at++ = '/';
    std::memcpy(at, name, nameLength);
    at[nameLength] = '\0';
}

} // namespace Game
