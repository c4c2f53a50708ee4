#pragma once

namespace Game {

// The chat connection entered a channel (0: the guild chat). The system chat line and the channel-name
// views come with the chat screens; until then the move is only logged.
void OnChatChannelMoved(int channel);

} // namespace Game
