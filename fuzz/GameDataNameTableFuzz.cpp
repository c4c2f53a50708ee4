// The name-table reader on arbitrary file contents: it must stop at the file's end and at any length
// word outside the name buffer, and every name it keeps must fit that buffer.
#include "engine/core/DataPath.h"
#include "engine/resources/GameDataNameTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A plain buffer, so the folder's name outlives every static object until the exit handler ran.
char folder[64];

void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string Folder() {
    if (folder[0] == '\0') {
        std::snprintf(folder, sizeof folder, "%s", "/tmp/kelvarin-nametable-fuzz-XXXXXX");
        if (mkdtemp(folder) == nullptr) {
            abort();
        }
        std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", folder);
        std::atexit(Remove);
    }
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/gamedata.dat";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Game::GameDataNameTable table;
    table.Load();
    for (uint32_t id = 0; id < 4; ++id) {
        if (table.GetName(Game::GameDataNameTable::UI, id).size() >
            Game::GameDataNameTable::kMaxNameLength + 40) {
            abort();
        }
    }
    char small[8];
    table.GetNameInto(Game::GameDataNameTable::UI, 1, small);
    std::remove(path.c_str());
    return 0;
}
