/*
 * Keeps the castle war values copied from answers and orders the guild members by points for
 * display. Reset, Clear and SetMembers all write the same member table, and SetMembers empties it
 * before filling it again.
 */
#include "Game/social/SiegeInfo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionGame.h"
#include "engine/resources/ResourceManager.h"
#include "Game/protocol/core/GPWire.h"

namespace Game {

// SetMembers copies raw records over the entries, so a change in size would break the copy.
static_assert(sizeof(SiegeInfo::Member) == SiegeInfo::kMemberSize, "a member entry is the 44-byte record");

void SiegeInfo::Reset() {
    selectedCastle = 0;
    season = 0;
    currentLevel = 0;
    ownCastleLevel = 0;
    myPoints = 0;
    guildPoints = 0;
    memberCount = 0;
    for (Member& member : members) {
        member.Reset();
    }
}

void SiegeInfo::Clear() {
    Reset();
}

void SiegeInfo::SetSiegeLevels(uint8_t flag, const uint8_t* levels, const int8_t* maxima) {
    canLevelUp = flag;
    if (levels != nullptr) {
        std::memcpy(siegeLevels, levels, kLevelDataSize);
    }
    if (maxima != nullptr) {
        std::memcpy(maxSiegeLevels, maxima, kLevelDataSize);
    }
}

void SiegeInfo::SetMembers(const uint8_t* records, int announced, int present) {
    // Stored uncapped and before the early return; GetMemberCount limits it to 0 to 30.
    memberCount = announced;
    for (Member& member : members) {
        member.Reset();
    }
    const int count = std::min(announced, present);
    if (records == nullptr || count < 1) {
        return;
    }
    std::vector<const uint8_t*> order(static_cast<size_t>(count));
    // Records with points 5, 9, 5 enter as third, second, first and come out as second, third,
    // first.
    for (int i = 0; i < count; ++i) {
        // Later records first, so that the stable sort puts them before earlier ones of equal points.
        order[static_cast<size_t>(i)] = records + static_cast<size_t>(count - 1 - i) * kMemberSize;
    }
    std::stable_sort(order.begin(), order.end(), [](const uint8_t* a, const uint8_t* b) {
        return GPWire::LoadI32(a) > GPWire::LoadI32(b);
    });
    // Cut only after sorting, so the highest scores survive when there are more than 30 records.
    const size_t kept = std::min(order.size(), static_cast<size_t>(kMaxMembers));
    for (size_t i = 0; i < kept; ++i) {
        std::memcpy(members[i].GetBytes(), order[i], kMemberSize);
    }
}

} // namespace Game
