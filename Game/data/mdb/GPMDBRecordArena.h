#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// The storage of the master-data records: blocks handed out front to back. Clearing the tables rewinds it
// instead of freeing it, so a reload (Clear, then Load) writes its records into memory the program already
// holds instead of asking the system for it again record by record. Only trivially destructible records
// live here: nothing is destroyed, the memory is reused.
class GPMDBRecordArena {
public:
    static constexpr size_t kBlockSize = size_t{1} << 20;

    GPMDBRecordArena() = default;
    GPMDBRecordArena(const GPMDBRecordArena&) = delete;
    GPMDBRecordArena& operator=(const GPMDBRecordArena&) = delete;

    // Room for `size` bytes at a multiple of `alignment` (a power of two); never null.
    void* Allocate(size_t size, size_t alignment);
    // Gives back the room of the latest Allocate of `size` bytes at `at`; anything else is kept.
    void Discard(const void* at, size_t size);
    // Every block free again, none returned to the system.
    void Rewind();

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        size_t size = 0;
    };

    std::vector<Block> m_blocks;
    size_t m_current = 0; // the block being filled; m_blocks.size() when none is
    size_t m_used = 0;    // bytes used of the current block
};
