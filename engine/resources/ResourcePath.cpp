#include "engine/resources/ResourcePath.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/RelativePath.h"
#include "engine/resources/ResourceManager.h"
#include "platform/log/Log.h"

#include <cstring>
#include <string_view>

namespace Game {

static_assert(sizeof(ResourcePath) == ResourcePath::kSize, "a resource path is nothing but its buffer");

ResourcePath::ResourcePath(const char* name) {
    m_path[0] = '\0';
    if (name == nullptr) {
        return;
    }
    // The program names a file beside the resource folder as "../name": each leading step up takes back one
    // component of the folder. Names also come from the name table and from content files, so what remains
    // must stay inside the data folder.
    std::string relative = Engine::NormalizeRelativePath(ResourceManager::GetSingletonResourceFolder());
    std::string_view rest(name);
    while (rest.substr(0, 3) == "../" && !relative.empty()) {
        const std::size_t slash = relative.rfind('/');
        relative.erase(slash == std::string::npos ? 0 : slash);
        rest.remove_prefix(3);
    }
    relative.append(relative.empty() ? "" : "/").append(rest);
    if (!Engine::IsContainedRelativePath(relative)) {
        Platform::Log(Platform::LogLevel::Error, "Resources",
                      "refused the resource name \"%s\": not a path inside the data folder", name);
        return;
    }
    const char* directory = Engine::GetDataDirectoryBuffer();
    const std::size_t directoryLength = strnlen(directory, Engine::kPathBufferSize);
    if (directoryLength + 1 + relative.size() >= kSize) {
        return;
    }
    std::memcpy(m_path, directory, directoryLength);
    m_path[directoryLength] = '/';
    std::memcpy(m_path + directoryLength + 1, relative.data(), relative.size());
    m_path[directoryLength + 1 + relative.size()] = '\0';
}

} // namespace Game
