/*
 * Turns the result code of a channel move into a short text and adds it to the chat through
 * GameManager as a message from "System".
 */
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/social/ChatChannelMoved.h"

namespace Game {

void ShowChatChannelError(int code) {
    // The same number selects "chat_system" in GetChatChannelPrefix.
    constexpr int kSystemChatKind = 5;
    std::string text;
    switch (code) {
    case 1:
        text = "eResult_SameChannel";
        break;
    case 2:
        text = "eResult_ChannelFull";
        break;
    case 3:
        text = "eResult_ServerFull";
        break;
    default:
        text = "ErrorCode = " + std::to_string(code);
        break;
    }
    GameManager::GetInstance().AddChatMessage(kSystemChatKind, "System", text.c_str(), 0, 0, 0, 0, 0);
}

} // namespace Game
