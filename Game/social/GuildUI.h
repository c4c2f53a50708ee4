#pragma once

#include <cstdint>

#include "Game/protocol/core/GPUserName.h"

namespace Game {

// The guild screens' state.
class GuildUI {
public:
    void Reset() {
        selectedTab = 0;
        selectedMember = 0;
        open = 0;
        visitRequestName = GPUserName();
    }
    // Whether the guild window is open.
    bool IsOpen() const { return open != 0; }
    void SetOpen(bool isOpen) { open = isOpen ? 1 : 0; }
    // The name record of the last guild visit request; a null record clears it.
    void SetVisitRequestName(const GPUserName* name) {
        visitRequestName = name != nullptr ? *name : GPUserName();
    }
    const GPUserName& GetVisitRequestName() const { return visitRequestName; }

    // Guild refusals
    // What the player sees for a refused guild request's result code: its message, a layout, a line of the
    // open guild-name popup, or (code 206, no longer in the guild) the guild state left behind.
    void ShowGuildError(uint32_t code);

    int32_t selectedTab = 0;
    uint64_t selectedMember = 0;
    uint8_t open = 0;
    GPUserName visitRequestName;
};

} // namespace Game
