#include "engine/resources/ResourcePath.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"

#include <cstring>

namespace Game {

static_assert(sizeof(ResourcePath) == ResourcePath::kSize, "a resource path is nothing but its buffer");

ResourcePath::ResourcePath(const char* name) {
    m_path[0] = '\0';
    if (name == nullptr) {
        return;
    }
    const char* directory = Engine::GetDataDirectoryBuffer();
    const char* folder = ResourceManager::GetSingletonResourceFolder();
    const std::size_t directoryLength = strnlen(directory, Engine::kPathBufferSize);
    const std::size_t folderLength = std::strlen(folder);
    const std::size_t nameLength = std::strlen(name);
    if (directoryLength + 1 + folderLength + 1 + nameLength >= kSize) {
        return;
    }
    char* out = m_path;
    std::memcpy(out, directory, directoryLength);
    out += directoryLength;
    *out++ = '/';
    std::memcpy(out, folder, folderLength);
    out += folderLength;
    *out++ = '/';
    std::memcpy(out, name, nameLength);
    out[nameLength] = '\0';
}

} // namespace Game
