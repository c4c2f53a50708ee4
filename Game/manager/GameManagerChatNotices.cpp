// The chat lines the client writes itself: channel results and channel moves. Each goes through the chat
// line handler as a local record, so it reaches the chat list exactly as a server line would.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kChatNoticeSystemKind = 5;

std::string ChatNoticeMessage(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetMessageText(key);
    return std::string(text.begin(), text.end());
}

std::string ChatNoticeChannelText(int channel) {
    return "[#ffff00]" + Engine::IntToString(channel, 0);
}

} // namespace

bool GameManager::CanSendChat() const {
    return true;
}

void GameManager::PostChatSystemNotice(const std::string& text) {
    // An empty notice is not a line: it would reach the chat as a blank kind-0 record.
    if (text.empty()) {
        return;
    }
    const GPUserName system("System", 0);
    GPPacket2001 line;
    // The record's text field keeps at most 199 bytes, cut at a character boundary.
    line.Set(kChatNoticeSystemKind, &system, 0, text.c_str(), 0);
    const std::string_view stored = line.GetText();
    if (stored.empty()) {
        return;
    }
    line.Set(kChatNoticeSystemKind, &system, static_cast<uint32_t>(stored.size()), text.c_str(), 0);
    GCPacketParser::OnPacket2001(GPPacketView(line.GetBytes(), line.GetSize()));
}

void GameManager::ShowChatChannelError(int code) {
    switch (code) {
    case 1:
        PostChatSystemNotice(ChatNoticeMessage("eResult_SameChannel"));
        break;
    case 2:
        PostChatSystemNotice(ChatNoticeMessage("eResult_ChannelFull"));
        break;
    case 3:
        PostChatSystemNotice(ChatNoticeMessage("eResult_ServerFull"));
        break;
    default:
        PostChatSystemNotice("ErrorCode = " + Engine::IntToString(code, 0));
        break;
    }
}

void GameManager::OnChatChannelMoved(int channel) {
    const std::string channelText = ChatNoticeChannelText(channel);
    const bool guild = GCClientManager::GetInstance().GetChatRoomKind() == GCClientManager::kGuildChat;
    if (GetChattingBox()) {
        UIString label;
        if (guild) {
            label = ManagerViews::UIText("guild_channel");
        } else {
            label = Engine::UTF8ToU32String(channelText + " ");
            label += ManagerViews::UIText("channel");
        }
        if (const size_t end = label.find(0u); end != UIString::npos) {
            label.resize(end);
        }
        if (const Engine::PointerTo<UINode> name =
                ManagerViews::Find(ManagerViews::SceneRoot(), "txt_channel_name")) {
            name->SetText(label);
        }
    }
    if (guild) {
        PostChatSystemNotice(ChatNoticeMessage("chat_system_channel_move_guild"));
    } else {
        PostChatSystemNotice(ChatNoticeMessage("chat_system_channel_move_front") + channelText +
                             ChatNoticeMessage("chat_system_channel_move_back"));
    }
}

} // namespace Game
