#pragma once

#include <array>
#include <cstdint>

// The field positions of the ten slots of one formation, with the list kind it was added under.
class GPFormationPosition {
public:
    static constexpr int kSlotCount = 10;
    // Pairs (x0, z0, x1, z1, ..., x9, z9), as the master data stores them.
    using Values = std::array<float, 2 * kSlotCount>;

    void Set(uint32_t kind, const Values& values) {
        m_kind = kind;
        for (int i = 0; i < kSlotCount; ++i) {
            m_x[i] = values[2 * i];
            m_z[i] = values[2 * i + 1];
        }
    }

    uint32_t GetKind() const { return m_kind; }
    const float* GetXArray() const { return m_x; }
    const float* GetZArray() const { return m_z; }

private:
    uint32_t m_kind = 0;
    float m_x[kSlotCount] = {};
    float m_z[kSlotCount] = {};
};
