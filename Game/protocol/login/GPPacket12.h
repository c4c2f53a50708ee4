#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Guest account answer: the guest account id (sent as the user id of packet 20) and a second login text.
// Both are secrets.
class GPPacket12 : public GPLoginPacket<12> {
public:
    std::string_view GetGuestID() const { return ReadText("GuestID"); }
    std::string_view GetGuestLogin() const { return ReadText("GuestLogin"); }
};
