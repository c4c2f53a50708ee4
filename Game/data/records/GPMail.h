#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPUserName.h"

// One mail of the present box: who sent it, which text it shows and the rewards it carries. Rewards are
// numbered by kind 0..8; 2 and 3 are 16-bit values.
class GPMail {
public:
    // Kind of a mail whose rewards are all empty.
    static constexpr int kNoRewardKind = 9;
    static constexpr uint32_t kInitialSpareValue = 9;

    GPMail() = default;

    void Reset() { *this = GPMail(); }

    // Stores every field and recomputes the reward flag; 0 and nothing changed without a sender record.
    // The packed arguments carry, lowest bits first: packed1 = reward 1 (32), reward 2 (16), reward 3 (16);
    // packed2 = reward 4, reward 7; packed3 = reward 5, reward 6; packedOrder = order value 2, order value;
    // packedValues = mail value 3, mail value 4.
    int Set(uint64_t id, const GPUserName* sender, int16_t reason, uint32_t textValue, uint32_t mailValue1,
            uint32_t mailValue2, int32_t reward0, uint64_t packed1, uint64_t packed2, uint64_t packed3,
            uint64_t packedOrder, uint64_t packedValues, int32_t reward8);
    // Copies another mail's fields through Set.
    int SetFrom(const GPMail& other);

    // The flag is set by rewards 0..3 above 0 or reward 8 of 1 or more; rewards 4..7 do not count.
    void UpdateHasReward();
    // The first reward above 0 in the order 0, 1, 2, 3, 5, 6, 4, 7; else 8 when reward 8 is at least 1;
    // else 9.
    int GetRewardKind() const;

    uint64_t GetMailID() const { return m_mailID; }
    const GPUserName& GetSender() const { return m_sender; }
    // The name text, never read past its field.
    std::string_view GetSenderName() const { return m_sender.GetName(); }
    int16_t GetReason() const { return m_reason; }
    uint32_t GetTextValue() const { return m_textValue; }
    uint32_t GetMailValue1() const { return m_mailValue1; }
    uint32_t GetMailValue2() const { return m_mailValue2; }
    int32_t GetReward0() const { return m_reward0; }
    int32_t GetReward1() const { return m_reward1; }
    int16_t GetReward2() const { return m_reward2; }
    int16_t GetReward3() const { return m_reward3; }
    int32_t GetReward4() const { return m_reward4; }
    int32_t GetReward7() const { return m_reward7; }
    int32_t GetReward5() const { return m_reward5; }
    int32_t GetReward6() const { return m_reward6; }
    uint32_t GetOrderValue2() const { return m_orderValue2; }
    uint32_t GetOrderValue() const { return m_orderValue; }
    uint8_t HasReward() const { return m_hasReward; }
    uint32_t GetSpareValue() const { return m_spareValue; }
    uint32_t GetMailValue3() const { return m_mailValue3; }
    uint32_t GetMailValue4() const { return m_mailValue4; }
    int32_t GetReward8() const { return m_reward8; }

private:
    uint64_t m_mailID = 0;
    GPUserName m_sender;
    int16_t m_reason = 0;
    uint32_t m_textValue = 0;
    uint32_t m_mailValue1 = 0;
    uint32_t m_mailValue2 = 0;
    int32_t m_reward0 = 0;
    int32_t m_reward1 = 0;
    int16_t m_reward2 = 0;
    int16_t m_reward3 = 0;
    int32_t m_reward4 = 0;
    int32_t m_reward7 = 0;
    int32_t m_reward5 = 0;
    int32_t m_reward6 = 0;
    uint32_t m_orderValue2 = 0;
    uint32_t m_orderValue = 0;
    uint8_t m_hasReward = 0;
    uint32_t m_spareValue = kInitialSpareValue; // nothing changes it
    uint32_t m_mailValue3 = 0;
    uint32_t m_mailValue4 = 0;
    int32_t m_reward8 = 0;
};
