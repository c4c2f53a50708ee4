// The guard against repeated requests and the reset of the per-login state.
#include "Game/data/records/GCCostumeList.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"

#include <algorithm>

namespace Game {

bool GameManager::IsRequestAllowed(uint32_t slot, uint32_t seconds) {
    if (slot >= static_cast<uint32_t>(kRequestGuardSlots)) {
        return false;
    }
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    // Compared as an unsigned difference: a clock that wrapped below the stored time is let through. A
    // refused tap leaves the stored time, so taps during the guard do not extend it.
    if (now - m_requestGuardTimes[slot] < seconds * 1000u) {
        return false;
    }
    m_requestGuardTimes[slot] = now;
    return true;
}

void GameManager::ClearLoginState() {
    m_inventoryTab = 0;
    ReleaseDisabledNode();
    std::fill(m_requestGuardTimes, m_requestGuardTimes + kRequestGuardSlots, 0u);
    SetLoginPopupsShown(false);
    m_worldMapFocused = 0;
    m_tutorial.SetStep(Tutorial::kNoStep, 0);
    m_elementHeroIdMin = 0;
    m_elementHeroIdMax = 0;
    m_friendState.ClearCounters();
    m_arenaModel.Reset();
    m_guildUI.Reset();
    m_siegeInfo.Reset();
    m_raidModel.Reset();
    SetChatBlock(0, 0);
    // The chat lines go with the rest of the last login's view state.
    ResetViewState();
    m_selectedStageId = 0;
    m_rubyConsumeEventId = 0;
    GCGuildData::GetInstance().Clear();
    FriendRecordStore& friends = FriendRecordStore::GetInstance();
    friends.Clear();
    // The friends' arena answer is asked for again after the next login.
    friends.ClearFriends();
    GCCostumeList::GetInstance().Clear();
}

} // namespace Game
