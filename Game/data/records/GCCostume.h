/*
 * Pairs a costume id, fixed at construction, with a 64-bit value that can be replaced later.
 */
#pragma once

#include <cstdint>

// One costume the player owns.
class GCCostume {
public:
    GCCostume(uint32_t id, uint64_t value) : m_id(id), m_value(value) {}

    uint32_t GetID() const { return m_id; }
    uint64_t GetValue() const { return m_value; }
    void SetValue(uint64_t value) { m_value = value; }

private:
    uint32_t m_id;
    uint64_t m_value;
};
