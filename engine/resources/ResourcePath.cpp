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
    // component of the folder (a leading '/' stays in it). Names also come from the name table and from
    // content files, so what the join comes to must stay inside the data folder.
    const char* folder = ResourceManager::GetSingletonResourceFolder();
    std::string base = folder;
    std::string_view rest(name);
    std::string inside = Engine::NormalizeRelativePath(base);
    while (rest.substr(0, 3) == "../" && !inside.empty()) {
        const std::size_t slash = inside.rfind('/');
        inside.erase(slash == std::string::npos ? 0 : slash);
        base = inside;
        rest.remove_prefix(3);
    }
    inside.append(inside.empty() ? "" : "/").append(rest);
    if (!Engine::IsContainedRelativePath(inside)) {
        Platform::Log(Platform::LogLevel::Error, "Resources",
                      "refused the resource name \"%s\": not a path inside the data folder", name);
        return;
    }
    const char* directory = Engine::GetDataDirectoryBuffer();
    const std::size_t directoryLength = strnlen(directory, Engine::kPathBufferSize);
    if (directoryLength + 1 + base.size() + (base.empty() ? 0 : 1) + rest.size() >= kSize) {
        return;
    }
    char* out = m_path;
    std::memcpy(out, directory, directoryLength);
    out += directoryLength;
    *out++ = '/';
    if (!base.empty()) {
        std::memcpy(out, base.data(), base.size());
        out += base.size();
        *out++ = '/';
    }
    std::memcpy(out, rest.data(), rest.size());
    out[rest.size()] = '\0';
}

} // namespace Game
