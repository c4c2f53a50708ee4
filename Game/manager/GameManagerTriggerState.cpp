// The chat block check and the event list's additions, used by the node-name triggers.
#include <string>

#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/session/GCClientManager.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

std::string ChatBlockMessageText(const char* key) {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (!resources) {
        // Without a resource manager the key itself is the text, so the message is never empty for
        // that reason.
        return key;
    }
    const auto text = resources->GetMessageText(key);
    return std::string(text.begin(), text.end());
}

} // namespace

// Returns true when the player may chat. While the block lasts it returns false and puts a system
// line with the time left into the chat.
bool GameManager::CheckChatBlock() {
    if (m_chatBlockState != kChatBlocked) {
        return true;
    }
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    // Signed difference, so the check holds across a wrap of the millisecond clock.
    const int32_t left = static_cast<int32_t>(m_chatBlockUntilMs - now);
    if (left <= 0) {
        // Clearing the state lets later calls return at the first test.
        m_chatBlockState = 0;
        return true;
    }
    constexpr uint32_t kSystemChatKind = 5;
    // Whole seconds, rounded down: 59900 ms shows 59.
    const std::string text = ChatBlockMessageText("chat_system_block") +
                             ChatBlockMessageText("chat_system_block_time_1") + std::to_string(left / 1000) +
                             ChatBlockMessageText("chat_system_block_time_2");
    const GPUserName system("System", 0);
    GPPacket2001 line;
    line.Set(kSystemChatKind, &system, 0, text.c_str(), 0);
    // The line is built as a packet and given directly to the packet handler.
    GCPacketParser::OnPacket2001(GPPacketView(line.GetBytes(), line.GetSize()));
    return false;
}

void GameManager::AddEventProbability(const stEventProbability& event) {
    // Events past the limit are dropped silently.
    if (m_eventProbabilities.count < kMaxEventProbabilities) {
        m_eventProbabilities.PushBack(event);
    }
}

} // namespace Game
