// What the packet handlers ask of the game manager: account creation and name checks, the account
// restrictions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DataPath.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

namespace Game {

namespace {

constexpr const char* kHandlersTag = "Handlers";
constexpr uint32_t kChattingUIId = 493;
constexpr PlayType kHandlersTitlePlay = 12;

// The end of a restriction as local calendar time; -1 when the fields make no time.
std::time_t RestrictionEnd(const std::array<uint8_t, 16>& bytes) {
    auto field = [&bytes](int i) { return static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    std::tm when = {};
    when.tm_year = field(0) - 1900;
    when.tm_mon = field(1) - 1;
    when.tm_mday = field(2);
    when.tm_hour = field(3);
    when.tm_min = field(4);
    when.tm_sec = field(5);
    when.tm_isdst = -1;
    return std::mktime(&when);
}

} // namespace

void GameManager::SetRestriction(uint32_t type, const GPDateTime& end) {
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), end.GetBytes(), bytes.size());
    m_restrictions[type] = bytes;
}

bool GameManager::IsRestrictionOver(uint32_t type) const {
    auto found = m_restrictions.find(type);
    if (found == m_restrictions.end()) {
        return true;
    }
    const std::time_t end = RestrictionEnd(found->second);
    return end == static_cast<std::time_t>(-1) || std::time(nullptr) > end;
}

void GameManager::ShowRestrictionMessage(uint32_t type) {
    m_shownRestrictionMessage = type;
    Platform::Log(Platform::LogLevel::Info, kHandlersTag, "restriction message %u", type);
}

void GameManager::CloseChatting() {
    // The chat screens close their layout and refresh the live chat line when they land.
    Platform::Log(Platform::LogLevel::Info, kHandlersTag, "chat layout %u to close", kChattingUIId);
}

void GameManager::ShowBattlefieldSkillTooltip(int kind) {
    m_shownSkillTooltip = kind;
    ShowSkillCheckTooltip(kind);
}

void GameManager::ResetBattlefieldSkillTooltip() {
    m_shownSkillTooltip = 0;
    ReleaseBattleTooltipBackUp();
}

} // namespace Game

namespace Game {

void GameManager::SyncShellOption(GPUserInfo* user) const {
    if (user == nullptr || m_shellOptionText.empty()) {
        return;
    }
    if (std::atoi(m_shellOptionText.c_str()) != 0) {
        user->SetOptionFlag(2);
    } else {
        user->ClearOptionFlag(2);
    }
}

void GameManager::KeepPendingBuffer(const uint8_t* data, size_t size) {
    m_pendingBuffer.assign(data, data + size);
    m_pendingCount = static_cast<uint32_t>(size);
    m_pendingUsed = 0;
}

void GameManager::ClearPendingBuffer() {
    std::vector<uint8_t>().swap(m_pendingBuffer);
    m_pendingCount = 0;
    m_pendingUsed = 0;
}

} // namespace Game
