/*
 * Carries one 64-bit uid in a named field; Set and SetUID write it alike, and Set returns 1.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Item sale request.
class GPPacket2150 : public GPFriendsPacket<2150> {
public:
    int Set(uint64_t uid) {
        WriteU64("UID", uid);
        return 1;
    }
    void SetUID(uint64_t uid) { WriteU64("UID", uid); }

    uint64_t GetUID() const { return ReadU64("UID"); }
};
