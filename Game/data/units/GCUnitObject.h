#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"
#include "Game/data/units/GPUnitObject.h"

// The client's enemy unit, pooled in GCUnitObjectPool and placed into the enemy deck by the stage-start
// answers.
class GCUnitObject : public GPUnitObject {
public:
    GCUnitObject() = default;

    void Reset() {
        GPUnitObject::Reset();
        m_spawnValue = 0;
        m_unitFlag = 0;
        m_value = 0;
    }

    // Set by the stage-start answers and the stage preview.
    uint32_t GetSpawnValue() const { return m_spawnValue; }
    void SetSpawnValue(uint32_t value) { m_spawnValue = value; }
    // Set by the answers to 740 and 750, read by the battle sync.
    uint8_t GetUnitFlag() const { return m_unitFlag; }
    void SetUnitFlag(uint8_t flag) { m_unitFlag = flag; }
    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

    GCPoolState GetPoolState() const { return m_poolState; }
    void SetPoolState(GCPoolState state) { m_poolState = state; }

private:
    uint32_t m_spawnValue = 0;
    uint8_t m_unitFlag = 0;
    uint32_t m_value = 0;
    GCPoolState m_poolState = GCPoolState::Outside;
};
