#pragma once

#include <cstdint>

namespace Game {

// The friend screens' state.
class Friend {
public:
    void Reset() {
        messengerRequestKind = 0;
        selectedTab = 0;
    }
    // The kind of messenger message in progress (0 none; the invitation sets 2).
    void SetMessengerRequestKind(int kind) { messengerRequestKind = kind; }

    int32_t messengerRequestKind = 0;
    int32_t selectedTab = 0;
};

} // namespace Game
