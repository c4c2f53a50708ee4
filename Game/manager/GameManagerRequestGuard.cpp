#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace Game {

bool GameManager::IsRequestAllowed(int slot, uint32_t seconds) {
    if (slot < 0 || slot >= kRequestGuardSlots) {
        return false;
    }
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    // Compared as a difference, so the wrap of the millisecond clock does not matter.
    if (m_requestGuardUsed[slot] != 0 && now - m_requestGuardTimes[slot] < seconds * 1000u) {
        return false;
    }
    m_requestGuardUsed[slot] = 1;
    m_requestGuardTimes[slot] = now;
    return true;
}

} // namespace Game
