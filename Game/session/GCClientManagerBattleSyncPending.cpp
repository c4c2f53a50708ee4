/*
 * Marks a result exchange as pending until a listed answer arrives.
 */
#include "Game/session/GCClientManager.h"

#include <algorithm>
#include <iterator>

namespace {

// The answers (success and refusal) of the result requests 290, 340, 3090, 1347, 1375 and 3411.
constexpr uint16_t kBattleSyncAnswerIds[] = {300,  301,  341,  342,  1348, 1349,
                                             1376, 1377, 3091, 3092, 3412, 3413};

} // namespace

void GCClientManager::NoteBattleSyncRequest(bool sent) {
    // A failed send leaves the mark alone, so an earlier exchange stays pending.
    if (sent) {
        m_battleSyncPending = 1;
    }
}

void GCClientManager::OnBattleSyncAnswer(uint16_t packetId) {
    // Any other id, such as 302, leaves the wait running.
    if (std::find(std::begin(kBattleSyncAnswerIds), std::end(kBattleSyncAnswerIds), packetId) !=
        std::end(kBattleSyncAnswerIds)) {
        m_battleSyncPending = 0;
    }
}
