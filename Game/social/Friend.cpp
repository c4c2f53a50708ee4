#include "Game/social/Friend.h"

#include <string_view>

#include "Game/manager/FriendRecordStore.h"

namespace Game {

namespace {

bool FriendFilterAccepts(int filter, int32_t relation) {
    switch (filter) {
    case 0:
        // Any record, whatever its state.
        return true;
    case 1:
        return relation == 0 || relation == 2;
    case 2:
        return relation == 1;
    case 3:
        return relation >= 0 && relation <= 2;
    case 4:
        return relation == 3;
    default:
        return false;
    }
}

} // namespace

GCPacketDataFriend* Friend::FindFriend(const char* name, int filter, bool) const {
    if (name == nullptr) {
        return nullptr;
    }
    const std::string_view wanted(name);
    for (auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        if (record.GetNickname() == wanted && FriendFilterAccepts(filter, record.GetRelationState())) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace Game
