#include "Game/plays/ArenaModel.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/manager/GameManager.h"

#include <string>

namespace Game {

uint32_t ArenaModel::GetTopazReward(int points, int streak) {
    uint32_t pointsPart = 0;
    uint32_t streakPart = 0;
    const GPMDBManager& data = GPMDBManager::GetInstance();
    for (int32_t group : {1, 2}) {
        const GPMDBManager::ArenaRewardTable* ranges = data.GetArenaRewardRanges(group);
        if (ranges == nullptr) {
            continue;
        }
        for (const auto& [key, range] : *ranges) {
            if (range == nullptr) {
                continue;
            }
            const int32_t lower = static_cast<int32_t>(range->GetLowerBound());
            const int32_t upper = static_cast<int32_t>(range->GetUpperBound());
            const int kind = range->GetRangeKind();
            if (kind == 1 && lower <= points && points <= upper) {
                pointsPart = range->GetAmount();
                break;
            }
            if (kind == 2 && lower <= streak && streak <= upper) {
                streakPart = range->GetAmount();
                break;
            }
        }
    }
    return pointsPart + streakPart;
}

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
