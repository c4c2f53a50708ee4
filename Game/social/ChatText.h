#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Game {

class UIFileReference;
class UINode;
class UITextbox;
struct stChatting;

using ChatString = std::basic_string<unsigned int>;

// The UI text of the chat kind's channel key ("chat_normal", "chat_guild", "chat_announce", "chat_gm",
// "chat_system" for kinds 1..5); the literal "[#060606][Error]" for any other kind.
ChatString GetChatChannelPrefix(int kind);
// The UI text "chat_name" written in front of a sender's nickname.
ChatString GetChatNameTag();

// Whether an acquired hero or item is worth a chat broadcast for its broadcast kind, by its master-data
// grade (the hero's hidden flag counts for some kinds). Unknown templates count as not worth it.
bool IsAcquisitionNoticeWorthy(int32_t heroTemplateId, int32_t itemTemplateId, int32_t broadcastKind);

// Applies the acquisition rule and, when it holds, sends the broadcast 2010 on the chat connection; false
// when the rule fails or the chat client has not entered its room (the notice is dropped, not queued).
bool SendAcquisitionChatNotice(int32_t heroTemplateId, int32_t itemTemplateId, int32_t broadcastKind,
                               int32_t broadcastValue, int32_t broadcastSubKind);

// Turns the record into a laid-out line on the new, empty line node: a "Textbox" view, the node placed at
// x = -width / 2 one line high, and the pieces of the message as children left to right. The caller sets
// the node's font scale before and adds the node to its parent after.
void BuildChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line, float width,
                   float pixelsPerUnit);

// The line compositions of kinds 1, 3, 4 and 5; each does nothing for another kind.
void BuildNormalChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                         const Engine::PointerTo<UITextbox>& lineText);
void BuildAcquisitionChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                              const Engine::PointerTo<UITextbox>& lineText);
void BuildGmChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                     const Engine::PointerTo<UITextbox>& lineText);
void BuildSystemChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                         const Engine::PointerTo<UITextbox>& lineText);

// The sender's tappable name (layout 472): its image runs "Open User link." with the nickname.
void AddChatUserLink(float widthFactor, const Engine::PointerTo<UITextbox>& lineText,
                     const ChatString& nameTag, const ChatString& nickname, float& cursor);
// A plain text piece at the cursor, left-aligned; the cursor advances by its width.
void AddChatTextSegment(float fontScale, const Engine::PointerTo<UITextbox>& lineText, const ChatString& text,
                        float& cursor);

// One rich piece of a chat line: the layout included in the segment node, placed at the cursor under the
// line's node, its "text" over an "image" background that carries the command and the action id, with the
// first shown grade icon after the text. Without "text" or "image" the segment takes no room.
void BuildChatSegment(const Engine::PointerTo<UITextbox>& lineText, const Engine::PointerTo<UINode>& segment,
                      const Engine::PointerTo<UIFileReference>& layout, float& cursor, const ChatString& text,
                      const ChatString& command, int32_t actionId, float widthFactor, float gradeScale);
// A hero (1), NPC (2), item (3) or other link segment of the link id.
void AddChatLinkSegment(const Engine::PointerTo<UITextbox>& lineText, float& cursor, int32_t linkKind,
                        int32_t linkId, float widthFactor, float gradeScale);
// The broadcast text segment of an acquisition notice (layout 473).
void AddChatBroadcastSegment(const stChatting& record, const Engine::PointerTo<UITextbox>& lineText,
                             float& cursor, float widthFactor);

} // namespace Game
