/*
 * Allocate moves m_used forward through the current block, Discard can move it back, and Rewind
 * restarts at the first block so kept blocks are refilled in order.
 */
#include "Game/data/mdb/GPMDBRecordArena.h"

#include <cstdint>

void* GPMDBRecordArena::Allocate(size_t size, size_t alignment) {
    while (m_current < m_blocks.size()) {
        Block& block = m_blocks[m_current];
        const uintptr_t base = reinterpret_cast<uintptr_t>(block.bytes.get());
        // Rounds the address, not the offset: base 0x1008, 5 bytes used and alignment 16 give
        // offset 8.
        const size_t at = ((base + m_used + alignment - 1) & ~(uintptr_t{alignment} - 1)) - base;
        if (at <= block.size && size <= block.size - at) {
            m_used = at + size;
            return block.bytes.get() + at;
        }
        // The rest of this block stays unused until the next rewind.
        ++m_current;
        m_used = 0;
    }
    Block block;
    // The added alignment covers the worst padding, so the retry fits.
    block.size = size + alignment > kBlockSize ? size + alignment : kBlockSize;
    block.bytes.reset(new unsigned char[block.size]);
    m_blocks.push_back(std::move(block));
    m_current = m_blocks.size() - 1;
    m_used = 0;
    return Allocate(size, alignment);
}

void GPMDBRecordArena::Discard(const void* at, size_t size) {
    if (m_current >= m_blocks.size() || at == nullptr) {
        return;
    }
    const unsigned char* start = m_blocks[m_current].bytes.get();
    const unsigned char* bytes = static_cast<const unsigned char*>(at);
    // Only the block's tail matches; padding before it stays used.
    if (bytes >= start && bytes + size == start + m_used) {
        m_used = static_cast<size_t>(bytes - start);
    }
}

void GPMDBRecordArena::Rewind() {
    // Later Allocate calls overwrite earlier records.
    m_current = 0;
    m_used = 0;
}
