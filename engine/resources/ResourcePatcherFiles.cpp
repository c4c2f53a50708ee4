#include "engine/resources/ResourcePatcherFiles.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/GameDataNameTable.h"
#include "platform/foundation/AtomicFile.h"

#include <cstdio>
#include <string>

namespace Game {
namespace PatcherFiles {

int ReadVersionFile(const char* name) {
    const Engine::DataPath path(name);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rt");
    if (file == nullptr) {
        return 0;
    }
    int version = 0;
    if (std::fscanf(file, "%d", &version) != 1) {
        version = 0;
    }
    std::fclose(file);
    return version;
}

// Written after the files it vouches for are on disk, and replaced whole: a power cut never leaves it
// naming a version whose files are not there, nor empty.
bool WriteVersionFile(const char* name, int version) {
    const Engine::DataPath path(name);
    return !path.IsEmpty() && Platform::WriteFileAtomically(path.c_str(), std::to_string(version), 0644);
}

bool RemoveIfExists(const char* path) {
    return !Engine::IsFileExist(path) || std::remove(path) == 0;
}

bool IsZipName(const std::string& name) {
    return Engine::GetFileExtension(name, true) == "zip";
}

std::string GetUIName(uint32_t id) {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
}

} // namespace PatcherFiles
} // namespace Game
