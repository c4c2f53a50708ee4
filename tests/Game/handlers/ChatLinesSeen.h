#pragma once

#include <string>
#include <vector>

#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"

namespace TestSupport {

// The game manager's chat lines in arrival order, texts as UTF-8, for comparing in handler tests.
struct ChatLineSeen {
    int type = 0;
    std::string name;
    std::string text;
};

inline std::vector<ChatLineSeen> ChatLinesOf(const Game::GameManager& manager) {
    std::vector<ChatLineSeen> lines;
    for (const Game::stChatting& line : manager.GetChatMessages()) {
        const auto name = Engine::U32StringToUTF8(line.name);
        const auto text = Engine::U32StringToUTF8(line.message);
        lines.push_back(
            {line.type, std::string(name.begin(), name.end()), std::string(text.begin(), text.end())});
    }
    return lines;
}

} // namespace TestSupport
