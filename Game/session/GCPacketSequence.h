#pragma once

#include <cstdint>

// The u16 sequence counter of one connection. It starts at 1 and advances on every send attempt, back to 1
// after 10; each packet carries the value from before the advance: 1, 2, ..., 10, 1, 2, ...
class GCPacketSequence {
public:
    uint16_t Next() {
        uint16_t current = m_value;
        m_value = m_value >= 10 ? 1 : static_cast<uint16_t>(m_value + 1);
        return current;
    }
    uint16_t Peek() const { return m_value; }
    // The connect paths start the count again at 1.
    void Set(uint16_t value) { m_value = value; }

private:
    uint16_t m_value = 1;
};
