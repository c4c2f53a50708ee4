// The text lists a package carries: the package list and the removed-file list.
#include "engine/resources/ResourcePatcher.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/core/RelativePath.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace Game {

Engine::ArrayOf<std::string> ResourcePatcher::ReadLines(const char* path) {
    Engine::ArrayOf<std::string> lines;
    std::FILE* file = path != nullptr && path[0] != '\0' ? std::fopen(path, "rt") : nullptr;
    if (file == nullptr) {
        return lines;
    }
    std::string line;
    bool first = true;
    bool skippingWhitespace = false;
    auto finishLine = [&] {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
        }
        first = false;
        // A zero byte ends the text of a line.
        line.resize(std::strlen(line.c_str()));
        if (!line.empty()) {
            lines.PushBack(line);
        }
        line.clear();
    };
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (skippingWhitespace) {
            if (std::isspace(c)) {
                continue;
            }
            skippingWhitespace = false;
        }
        if (c == '\r' || c == '\n') {
            finishLine();
            skippingWhitespace = true;
            continue;
        }
        // The rest of an over-long line is dropped.
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!line.empty() || first) {
        finishLine();
    }
    std::fclose(file);
    return lines;
}

bool ResourcePatcher::RefuseStateFile(const std::string& relativePath) const {
    const std::string name = Engine::NormalizeRelativePath(relativePath);
    // The removed-file list is not among them: packages carry it. The name tables name servers and paths;
    // only the shell's first-run copy puts them there, from the program's package. A hidden name at the
    // top is the shell's marker or a temporary, never content.
    bool own = name == PatcherFiles::kLocalVersionFile || name == PatcherFiles::kMasterDataVersionFile ||
               name == m_listFileName || (!name.empty() && name[0] == '.');
    for (const int type : {GameDataNameTable::UI, GameDataNameTable::Obj, GameDataNameTable::Spr}) {
        own = own || name == GameDataNameTable::GetFileName(type);
    }
    if (!own && !GetEnvironment().IsProgramStateFile(name)) {
        return false;
    }
    Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag,
                  "refused package entry %s: content may not replace or remove the program's own file %s",
                  relativePath.c_str(), name.c_str());
    return true;
}

bool ResourcePatcher::RefuseStateFileAt(const std::string& path) const {
    // Spelt as the extractor spells its destination, the archive's folder.
    const std::string folder = Engine::GetDirectoryPath(Engine::DataPath("-").c_str()) + "/";
    if (path.compare(0, folder.size(), folder) != 0) {
        Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag,
                      "refused package entry %s: not inside the data folder", path.c_str());
        return true;
    }
    return RefuseStateFile(path.substr(folder.size()));
}

bool ResourcePatcher::ApplyRemovedFileList() {
    const Engine::DataPath listPath(m_removedListFileName);
    const Engine::ArrayOf<std::string> lines = ReadLines(listPath.c_str());
    // The whole list is checked first: a line leaving the data directory refuses all of it.
    for (unsigned int i = 0; i < lines.count; ++i) {
        if (Engine::DataPath(lines[i]).IsEmpty() || RefuseStateFile(lines[i])) {
            return false;
        }
    }
    for (unsigned int i = 0; i < lines.count; ++i) {
        if (!PatcherFiles::RemoveIfExists(Engine::DataPath(lines[i]).c_str())) {
            return false;
        }
    }
    return PatcherFiles::RemoveIfExists(listPath.c_str());
}

} // namespace Game
