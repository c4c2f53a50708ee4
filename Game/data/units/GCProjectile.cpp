#include "Game/data/units/GCProjectile.h"

#include <cstring>

void GCProjectile::Reset() {
    m_id = 0;
    m_sourceID = 0;
    m_casterType = 0;
    m_casterUID = 0;
    m_targetType = 0;
    m_targetUID = 0;
    std::memset(m_flight, 0, sizeof m_flight);
    m_hitByte = 0;
    m_hitValue1 = 0;
    m_hitValue2 = 0;
    m_launchTime = 0;
    m_hitByte2 = 0;
    m_hitByte3 = 0;
    std::memset(m_hitFloats, 0, sizeof m_hitFloats);
    std::memset(m_hitBytes, 0, sizeof m_hitBytes);
}

void GCProjectile::Set(int32_t sourceID, int32_t casterType, uint64_t casterUID, int32_t targetType,
                       uint64_t targetUID, const float* flight, uint8_t hitByte, int32_t hitValue1,
                       int32_t hitValue2, uint8_t hitByte2, uint8_t hitByte3, const float* hitFloats,
                       const uint8_t* hitBytes) {
    m_sourceID = sourceID;
    m_casterType = casterType;
    m_casterUID = casterUID;
    m_targetType = targetType;
    m_targetUID = targetUID;
    for (int i = 0; i < kFlightValueCount; ++i) {
        m_flight[i] = flight != nullptr ? flight[i] : 0.0f;
    }
    m_hitByte = hitByte;
    m_hitValue1 = hitValue1;
    m_hitValue2 = hitValue2;
    m_hitByte2 = hitByte2;
    m_hitByte3 = hitByte3;
    for (int i = 0; i < kHitFloatCount; ++i) {
        m_hitFloats[i] = hitFloats != nullptr ? hitFloats[i] : 0.0f;
    }
    for (int i = 0; i < kHitByteCount; ++i) {
        m_hitBytes[i] = hitBytes != nullptr ? hitBytes[i] : 0;
    }
}
