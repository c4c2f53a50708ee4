/*
 * Supplies the fixed texts that chat lines are composed from and sends notices about acquired
 * heroes and items. The line builders ask for the channel prefix and name tag while laying out a
 * record. Notices pass the worthiness rule before the chat client is used.
 */
#include "Game/social/ChatText.h"

#include "Game/session/ChatNetClient.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

ChatString GetChatChannelPrefix(int kind) {
    static const char* const kChatChannelKeys[] = {"chat_normal", "chat_guild", "chat_announce", "chat_gm",
                                                   "chat_system"};
    if (kind < 1 || kind > 5) {
        return Engine::UTF8ToU32String("[#060606][Error]");
    }
    // Kinds count from 1 and the table from 0, so kind 2 reads "chat_guild". The range test above
    // keeps the index inside the table.
    return ResourceManager::GetInstance()->GetUITextU32(kChatChannelKeys[kind - 1]);
}

ChatString GetChatNameTag() {
    return ResourceManager::GetInstance()->GetUITextU32("chat_name");
}

bool SendAcquisitionChatNotice(int32_t heroTemplateId, int32_t itemTemplateId, int32_t broadcastKind,
                               int32_t broadcastValue, int32_t broadcastSubKind) {
    if (!IsAcquisitionNoticeWorthy(heroTemplateId, itemTemplateId, broadcastKind)) {
        return false;
    }
    // Negative arguments wrap in the casts: -1 is sent as 4294967295.
    return ChatNetClient::GetInstance().SendRequest2010(
        static_cast<uint32_t>(heroTemplateId), static_cast<uint32_t>(itemTemplateId),
        static_cast<uint32_t>(broadcastKind), static_cast<uint32_t>(broadcastValue),
        static_cast<uint32_t>(broadcastSubKind));
}

} // namespace Game
