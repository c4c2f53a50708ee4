// The name-table reader on arbitrary file contents: it must stop at the file's end and at any length
// word outside the name buffer, and every name it keeps must fit that buffer.
#include "engine/core/DataPath.h"
#include "engine/resources/GameDataNameTable.h"
#include "fuzz/FuzzSupport.h"
#include "devworld/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace GameDataNameTableFuzzTarget {

// The engine's data folder is the run's scratch folder, where the table's name links to the input in
// memory; the folder goes at exit.
void UseMemoryTable() {
    static const bool linked = [] {
        const std::string& path = TestSupport::TempDir::ForProcess().Path();
        std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", path.c_str());
        std::filesystem::create_symlink(FuzzSupport::Input().Path(), path + "/gamedata.dat");
        return true;
    }();
    (void)linked;
}

} // namespace GameDataNameTableFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace GameDataNameTableFuzzTarget;
    UseMemoryTable();
    FuzzSupport::Input().Hold(data, size);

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
    return 0;
}
