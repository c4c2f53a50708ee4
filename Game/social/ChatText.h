#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Game {

class UINode;
struct stChatting;

// The UI text of the chat type's prefix key ("chat_normal", "chat_guild", "chat_announce", "chat_gm",
// "chat_system" for types 1..5); "[#060606][Error]" for any other type.
std::basic_string<unsigned int> GetChatTypePrefix(int type);

// Whether an acquired hero or item is worth a chat broadcast for its route, by its master-data grade
// (the hero's hidden flag counts for some routes). Unknown templates count as not worth it.
bool IsAcquisitionNoticeWorthy(uint32_t heroTemplateId, uint32_t itemTemplateId, uint32_t route);

// Sends the acquisition broadcast 2010 (hero, item, route and two values) on the chat connection once it
// has entered its channel; false when nothing was sent.
bool SendAcquisitionChatNotice(uint32_t heroTemplateId, uint32_t itemTemplateId, uint32_t route,
                               uint32_t value1, uint32_t value2);

// Puts a "Textbox" view on the target node holding the record's line (type prefix, name, message), at the
// node's font scale times the size factor, and makes the target one line high around x = -width / 2.
void BuildChatLine(const stChatting& record, const Engine::PointerTo<UINode>& target, float width,
                   float sizeFactor);

} // namespace Game
