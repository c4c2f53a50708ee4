#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"
#include "Game/data/records/GPHero.h"

// A hero as the client keeps it: the hero record with the "new" marker of the hero list and the time the
// hero arrived (the client clock in ms).
class GCHero : public GPHero {
public:
    GCHero() = default;

    void Reset() {
        GPHero::Reset();
        m_new = 0;
        m_receivedTime = 0;
    }

    uint8_t IsNew() const { return m_new; }
    void SetNew(uint8_t isNew) { m_new = isNew; }
    uint32_t GetReceivedTime() const { return m_receivedTime; }
    void SetReceivedTime(uint32_t time) { m_receivedTime = time; }

    GCPoolState GetPoolState() const { return m_poolState; }
    void SetPoolState(GCPoolState state) { m_poolState = state; }

private:
    uint8_t m_new = 0;
    uint32_t m_receivedTime = 0;
    GCPoolState m_poolState = GCPoolState::Outside;
};
