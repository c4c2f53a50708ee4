#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"
#include "Game/protocol/core/GPUserName.h"

// Mail entry of the mail list answer (106 bytes).
class GPPacketDataMail : public GPRecordBytes<106> {
public:
    static constexpr const char* kRecordName = "GPPacketDataMail";
    static constexpr int kRewardCount = 9;

    uint64_t GetMailID() const { return U64(0); }
    const GPUserName* GetSender() const { return reinterpret_cast<const GPUserName*>(GetBytes() + 8); }
    int32_t GetReason() const { return I16(44); }
    uint32_t GetTextValue() const { return U32(46); }
    uint32_t GetMailValue1() const { return U32(50); }
    uint32_t GetMailValue2() const { return U32(54); }
    // Rewards 0..8 as the mail record numbers them; rewards 2 and 3 are 16-bit on the wire. 0 outside.
    uint32_t GetReward(int i) const {
        switch (i) {
        case 0:
            return U32(58);
        case 1:
            return U32(62);
        case 2:
            return static_cast<uint32_t>(I16(66));
        case 3:
            return static_cast<uint32_t>(I16(68));
        case 4:
            return U32(70);
        case 5:
            return U32(78);
        case 6:
            return U32(82);
        case 7:
            return U32(74);
        case 8:
            return U32(102);
        default:
            return 0;
        }
    }
    uint32_t GetOrderValue2() const { return U32(86); }
    // Seconds relative to now; the handler adds the client clock.
    uint32_t GetOrderSeconds() const { return U32(90); }
    uint32_t GetMailValue3() const { return U32(94); }
    uint32_t GetMailValue4() const { return U32(98); }
};
