#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Tutorial step answer: one tutorial flag, and whether the skip popup shows.
class GPPacket2021 : public GPFriendsPacket<2021> {
public:
    uint32_t GetTutorialFlagIndex() const { return ReadU32("TutorialFlagIndex"); }
    uint32_t GetTutorialFlagValue() const { return ReadU8("TutorialFlagValue"); }
    uint32_t GetShowSkipPopup() const { return ReadU8("ShowSkipPopup"); }
};
