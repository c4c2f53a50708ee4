/*
 * Ties object ids to objects, classes and body offsets in parallel tables that grow on demand:
 * Cover extends objects and types before the header's templates index them, while offsets grow
 * separately and read as 0 where unset.
 */
#include "engine/core/PointerMapper.h"

namespace Engine {

PointerMapper::~PointerMapper() {
    m_idsByHeader.clear();
    m_offsets.ClearIntern();
    m_types.ClearIntern();
    // Releasing an object may release others; the table is detached first by ClearIntern.
    m_objects.ClearIntern();
}

bool PointerMapper::Cover(uint32_t id) {
    // Holding this id would take a count of UINT32_MAX + 1, which wraps to 0.
    if (id == UINT32_MAX) {
        return false;
    }
    if (id >= m_objects.count) {
        m_objects[id];
    }
    if (id >= m_types.count) {
        const uint32_t from = m_types.count;
        m_types[id];
        // FindPointer reads a null type as no class recorded, so new slots need a defined value.
        for (uint32_t i = from; i <= id; ++i) {
            m_types[i] = nullptr;
        }
    }
    return true;
}

bool PointerMapper::FindIndex(const HeaderOfPointerTo* header, uint32_t& id) const {
    if (header == nullptr) {
        return false;
    }
    const auto found = m_idsByHeader.find(header);
    if (found == m_idsByHeader.end()) {
        return false;
    }
    id = found->second;
    return true;
}

void PointerMapper::SetOffset(uint32_t id, uint32_t offset) {
    if (id == UINT32_MAX) {
        return;
    }
    const uint32_t from = m_offsets.count;
    m_offsets[id] = offset;
    // With 2 offsets stored, setting id 5 zeroes slots 2 to 4 and keeps the value just written.
    for (uint32_t i = from; i < id; ++i) {
        m_offsets[i] = 0;
    }
}

uint32_t PointerMapper::GetOffset(uint32_t id) const {
    return id < m_offsets.count ? m_offsets[id] : 0;
}

} // namespace Engine
