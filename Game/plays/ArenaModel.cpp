#include "Game/plays/ArenaModel.h"

#include <string>

#include "Game/manager/GameManager.h"

namespace Game {

void ArenaModel::SetRankingList(int kind, const uint8_t* first, int count) {
    rankingKind = kind;
    ranking.clear();
    if (first != nullptr && count > 0) {
        ranking.assign(first, first + static_cast<size_t>(count) * kRankingEntrySize);
    }
}

void ArenaModel::ShowArenaError(uint32_t code, const void*) {
    constexpr uint32_t kArenaMessageBox = 403;
    GameManager::GetInstance().ShowMessageBox(kArenaMessageBox, "System",
                                              "err_msg_arena_" + std::to_string(code));
}

} // namespace Game
