// What the patcher reads from the content server besides archives: the package list and the removed-file
// list (lines read by ReadLines, each entry checked before it becomes a local path) and the version file.
// The first byte picks: even, a list; odd, the version file. Every entry the patcher would accept must name
// a place inside the data folder (or the folder itself).
#include "engine/core/DataPath.h"
#include "engine/core/RelativePath.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace PatchListFuzzTarget {

constexpr const char* kDataFolder = "/fuzz-data/files";

void SetDataFolder(const char* folder) {
    std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", folder);
}

// The same test the patcher makes before it downloads to, or removes, an entry.
bool Accepted(const std::string& entry) {
    return Engine::IsContainedRelativePath(entry) && !Engine::DataPath(entry).IsEmpty();
}

} // namespace PatchListFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PatchListFuzzTarget;
    if (size < 1 || size > 1 << 16) {
        return 0;
    }
    FuzzSupport::MemoryFile& input = FuzzSupport::Input();
    input.Hold(data + 1, size - 1);
    if ((data[0] & 1) != 0) {
        // The version file is read from the data folder by name: here the folder of open descriptors.
        SetDataFolder("/proc/self/fd");
        volatile int version =
            Game::PatcherFiles::ReadVersionFile(std::to_string(input.Descriptor()).c_str());
        (void)version;
        return 0;
    }
    const Engine::ArrayOf<std::string> lines = Game::ResourcePatcher::ReadLines(input.Path().c_str());
    SetDataFolder(kDataFolder);
    const std::filesystem::path folder(kDataFolder);
    for (unsigned int i = 0; i < lines.count; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.size() > Game::ResourcePatcher::kMaxLineLength ||
            std::strlen(line.c_str()) != line.size() || line.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
        if (!Accepted(line)) {
            continue;
        }
        const std::filesystem::path target =
            std::filesystem::path(Engine::DataPath(line).c_str()).lexically_normal();
        const std::filesystem::path inside = target.lexically_relative(folder);
        // "." (the folder itself) is allowed: nothing can be written over or removed through it.
        if (inside.empty() || *inside.begin() == "..") {
            std::abort();
        }
    }
    return 0;
}
