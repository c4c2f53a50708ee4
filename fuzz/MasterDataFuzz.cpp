// Feeds arbitrary bytes to the master-data loader as a whole file, then frees whatever it stored.
#include "Game/data/mdb/GPMDBManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GPMDBManager& manager = GPMDBManager::GetInstance();
    manager.LoadFromMemory(data, size);
    manager.Clear();
    return 0;
}
