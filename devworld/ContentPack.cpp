#include "devworld/ContentPack.h"

#include "platform/log/Log.h"

namespace DevWorld {

bool WriteContentPack(const ContentPackDirs& dirs) {
    Platform::Log(Platform::LogLevel::Error, "DevWorld", "no content pack writer yet (package %s, content %s)",
                  dirs.package.c_str(), dirs.content.c_str());
    return false;
}

std::string VersionFileUrlPath() {
    return "/res_ver.txt";
}

std::string PatchBaseUrlPath() {
    return "/patch/";
}

const WorldIds& Ids() {
    static const WorldIds ids{{1001, 1002}, {101, 102}, 2001, 1, 1};
    return ids;
}

} // namespace DevWorld
