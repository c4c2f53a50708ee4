#include "Game/social/ChatText.h"

#include "Game/session/ChatNetClient.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

std::basic_string<unsigned int> GetChatTypePrefix(int type) {
    static const char* const keys[] = {"chat_normal", "chat_guild", "chat_announce", "chat_gm",
                                       "chat_system"};
    if (type < 1 || type > 5) {
        return Engine::UTF8ToU32String("[#060606][Error]");
    }
    return ResourceManager::GetInstance()->GetUITextU32(keys[type - 1]);
}

bool SendAcquisitionChatNotice(uint32_t heroTemplateId, uint32_t itemTemplateId, uint32_t route,
                               uint32_t value1, uint32_t value2) {
    return ChatNetClient::GetInstance().SendRequest2010(heroTemplateId, itemTemplateId, route, value1,
                                                        value2);
}

} // namespace Game
