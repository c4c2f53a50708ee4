#pragma once

#include <string>

namespace Game {

// The chat line sent for a typed text: its first 50 characters with the banned words masked, as UTF-8
// cut after the last whole character that fits the chat field's 199 bytes.
std::string ComposeChatLine(const std::basic_string<unsigned int>& typed);

} // namespace Game
