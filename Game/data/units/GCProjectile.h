#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"

// One projectile in flight, from the shot until the handler of its hit releases it. The battle fixes what
// the hit data mean; the record keeps them in order and hands them back unchanged.
class GCProjectile {
public:
    static constexpr int kFlightValueCount = 8;
    static constexpr int kHitFloatCount = 4;
    static constexpr int kHitByteCount = 6;

    GCProjectile() { Reset(); }

    void Reset();
    // Every field but the id and the launch time. The arrays may be null (their fields become 0).
    void Set(int32_t sourceID, int32_t casterType, uint64_t casterUID, int32_t targetType, uint64_t targetUID,
             const float* flight, uint8_t hitByte, int32_t hitValue1, int32_t hitValue2, uint8_t hitByte2,
             uint8_t hitByte3, const float* hitFloats, const uint8_t* hitBytes);

    int32_t GetID() const { return m_id; }
    void SetID(int32_t id) { m_id = id; }
    int32_t GetSourceID() const { return m_sourceID; }
    int32_t GetCasterType() const { return m_casterType; }
    uint64_t GetCasterUID() const { return m_casterUID; }
    int32_t GetTargetType() const { return m_targetType; }
    uint64_t GetTargetUID() const { return m_targetUID; }
    float GetStartX() const { return m_flight[0]; }
    float GetStartY() const { return m_flight[1]; }
    float GetStartZ() const { return m_flight[2]; }
    float GetEndX() const { return m_flight[3]; }
    float GetEndY() const { return m_flight[4]; }
    float GetEndZ() const { return m_flight[5]; }
    float GetFlightParam1() const { return m_flight[6]; }
    float GetFlightParam2() const { return m_flight[7]; }
    void SetStartPoint(float x, float y, float z) {
        m_flight[0] = x;
        m_flight[1] = y;
        m_flight[2] = z;
    }
    uint8_t GetHitByte() const { return m_hitByte; }
    int32_t GetHitValue1() const { return m_hitValue1; }
    int32_t GetHitValue2() const { return m_hitValue2; }
    int32_t GetLaunchTime() const { return m_launchTime; }
    void SetLaunchTime(int32_t time) { m_launchTime = time; }
    uint8_t GetHitByte2() const { return m_hitByte2; }
    uint8_t GetHitByte3() const { return m_hitByte3; }
    // Index 0..3 and 0..5; 0 outside.
    float GetHitFloat(int i) const { return i >= 0 && i < kHitFloatCount ? m_hitFloats[i] : 0.0f; }
    uint8_t GetHitFlag(int i) const { return i >= 0 && i < kHitByteCount ? m_hitBytes[i] : 0; }

    GCPoolState GetPoolState() const { return m_poolState; }
    void SetPoolState(GCPoolState state) { m_poolState = state; }

    // The current position: the flight step advances the start point towards the end point every frame.
    float GetPositionX() const { return m_flight[0]; }
    float GetPositionY() const { return m_flight[1]; }
    float GetPositionZ() const { return m_flight[2]; }

private:
    int32_t m_id;
    int32_t m_sourceID;
    int32_t m_casterType;
    uint64_t m_casterUID;
    int32_t m_targetType;
    uint64_t m_targetUID;
    float m_flight[kFlightValueCount];
    uint8_t m_hitByte;
    int32_t m_hitValue1;
    int32_t m_hitValue2;
    int32_t m_launchTime;
    uint8_t m_hitByte2;
    uint8_t m_hitByte3;
    float m_hitFloats[kHitFloatCount];
    uint8_t m_hitBytes[kHitByteCount];
    GCPoolState m_poolState = GCPoolState::Outside;
};
