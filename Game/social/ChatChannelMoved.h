#pragma once

namespace Game {

// The chat connection entered a channel (0: the guild chat). The system chat line and the channel-name
// views come with the chat screens; until then the move is only logged.
void OnChatChannelMoved(int channel);

// A refused channel move as a system chat line from "System": 1 "eResult_SameChannel", 2
// "eResult_ChannelFull", 3 "eResult_ServerFull", any other code "ErrorCode = " and the number.
void ShowChatChannelError(int code);

} // namespace Game
