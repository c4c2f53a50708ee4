/*
 * Writes the number of the entered chat channel to the info log.
 */
#include "Game/social/ChatChannelMoved.h"

#include "platform/log/Log.h"

namespace Game {

void OnChatChannelMoved(int channel) {
    Platform::Log(Platform::LogLevel::Info, "Chat", "chat channel moved to %d", channel);
}

} // namespace Game
