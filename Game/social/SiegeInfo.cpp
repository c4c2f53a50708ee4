#include "Game/social/SiegeInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPWire.h"

namespace Game {

namespace {
constexpr uint32_t kSiegeInfoMessageBox = 403;
} // namespace

void SiegeInfo::Clear() {
    *this = SiegeInfo();
}

void SiegeInfo::SetLevelUpInfo(uint8_t flag, const uint8_t* data, uint64_t extra) {
    levelUpFlag = flag;
    if (data != nullptr) {
        std::memcpy(levelData, data, kLevelDataSize);
    }
    levelExtra = extra;
}

void SiegeInfo::SetMembers(const uint8_t* records, int count) {
    members.clear();
    if (records == nullptr || count < 1) {
        return;
    }
    std::vector<std::array<uint8_t, kMemberSize>> sorted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::memcpy(sorted[static_cast<size_t>(i)].data(), records + static_cast<size_t>(i) * kMemberSize,
                    kMemberSize);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return GPWire::LoadU32(a.data()) > GPWire::LoadU32(b.data());
    });
    const size_t kept = std::min(sorted.size(), static_cast<size_t>(kMaxMembers));
    for (size_t i = 0; i < kept; ++i) {
        members.insert(members.end(), sorted[i].begin(), sorted[i].end());
    }
}

uint32_t SiegeInfo::GetMemberKey(int i) const {
    if (i < 0 || i >= GetMemberCount()) {
        return 0;
    }
    return GPWire::LoadU32(members.data() + static_cast<size_t>(i) * kMemberSize);
}

void SiegeInfo::ShowCastleWarError(uint32_t code, const void*) {
    GameManager::GetInstance().ShowMessageBox(kSiegeInfoMessageBox, "System",
                                              "err_msg_ca_" + std::to_string(code));
}

} // namespace Game
