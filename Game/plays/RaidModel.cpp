#include "Game/plays/RaidModel.h"

#include <algorithm>

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

constexpr uint32_t kRaidParticipantsUIId = 322;
constexpr uint32_t kRaidMessageBoxUIId = 403;

int RaidSettingInt(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

} // namespace

void RaidModel::SortParticipantsByDamage() {
    std::stable_sort(m_participants.begin(), m_participants.end(),
                     [](const Participant& a, const Participant& b) {
                         return ParticipantDamage(a) > ParticipantDamage(b);
                     });
}

void RaidModel::OpenParticipantList() {
    Action::OpenUIFileById(kRaidParticipantsUIId, false);
}

int RaidModel::GetHeroPointX() const {
    return RaidSettingInt("raid_hero_point_x");
}

int RaidModel::GetHeroPointZ() const {
    return RaidSettingInt("raid_hero_point_z");
}

// The result texts by code come with the raid screens; until then the code names its text.
void RaidModel::ShowResult(const std::string& key) {
    m_lastMessage = key;
    GameManager::GetInstance().ShowMessageBox(kRaidMessageBoxUIId, "System", key);
}

void RaidModel::OnMoveRaidResult(uint32_t code) {
    ShowResult("move_raid_nak_" + std::to_string(code));
}

void RaidModel::OnClearRaidResult(uint32_t code) {
    ShowResult("clear_raid_nak_" + std::to_string(code));
}

void RaidModel::ShowRaidReward(uint32_t rank) {
    m_lastRewardRank = rank;
    if (rank >= 1 && rank <= 5) {
        m_lastMessage = "txt_raid_reward_1_" + std::to_string(rank);
    }
}

void RaidModel::OnRewardResult(uint32_t code) {
    ShowResult("raid_reward_nak_" + std::to_string(code));
}

} // namespace Game
