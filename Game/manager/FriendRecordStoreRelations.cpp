/*
 * Lowers the unsigned state-3 count only above zero, so it cannot wrap.
 */
#include "Game/manager/FriendRecordStore.h"

void FriendRecordStore::OnRelationThreeLeft() {
    if (m_relationThreeCount > 0) {
        --m_relationThreeCount;
    }
}
