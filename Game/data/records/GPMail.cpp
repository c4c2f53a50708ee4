/*
 * Fills a mail from loose values, several of them packed in pairs or threes into 64-bit words, and
 * derives from its rewards a flag and a leading kind. SetFrom packs another mail's fields again
 * and passes them to Set, so both ways in share one unpacking and one flag update.
 */
#include "Game/data/records/GPMail.h"

namespace {

uint64_t Pack(uint32_t low, uint32_t high) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
}

uint32_t Low(uint64_t packed) {
    return static_cast<uint32_t>(packed);
}

uint32_t High(uint64_t packed) {
    return static_cast<uint32_t>(packed >> 32);
}

} // namespace

int GPMail::Set(uint64_t id, const GPUserName* sender, int16_t reason, uint32_t textValue,
                uint32_t mailValue1, uint32_t mailValue2, int32_t reward0, uint64_t packed1, uint64_t packed2,
                uint64_t packed3, uint64_t packedOrder, uint64_t packedValues, int32_t reward8) {
    if (sender == nullptr) {
        return 0;
    }
    m_mailID = id;
    m_sender = *sender;
    m_reason = reason;
    m_textValue = textValue;
    m_mailValue1 = mailValue1;
    m_mailValue2 = mailValue2;
    m_reward0 = reward0;
    m_reward1 = static_cast<int32_t>(Low(packed1));
    // The cast keeps just bits 32 to 47; the next line takes 48 to 63. A packed1 of
    // 0x0002000300000005 gives reward 1 = 5, reward 2 = 3 and reward 3 = 2.
    m_reward2 = static_cast<int16_t>(packed1 >> 32);
    m_reward3 = static_cast<int16_t>(packed1 >> 48);
    m_reward4 = static_cast<int32_t>(Low(packed2));
    m_reward7 = static_cast<int32_t>(High(packed2));
    m_reward5 = static_cast<int32_t>(Low(packed3));
    m_reward6 = static_cast<int32_t>(High(packed3));
    m_orderValue2 = Low(packedOrder);
    m_orderValue = High(packedOrder);
    m_mailValue3 = Low(packedValues);
    m_mailValue4 = High(packedValues);
    m_reward8 = reward8;
    // Reads the rewards just stored, so it has to come after them.
    UpdateHasReward();
    return 1;
}

int GPMail::SetFrom(const GPMail& other) {
    // Each part goes through its unsigned type first; a negative reward 2 would otherwise extend
    // its sign over the bits of reward 3.
    const uint64_t packed1 = static_cast<uint64_t>(static_cast<uint32_t>(other.m_reward1)) |
                             static_cast<uint64_t>(static_cast<uint16_t>(other.m_reward2)) << 32 |
                             static_cast<uint64_t>(static_cast<uint16_t>(other.m_reward3)) << 48;
    return Set(other.m_mailID, &other.m_sender, other.m_reason, other.m_textValue, other.m_mailValue1,
               other.m_mailValue2, other.m_reward0, packed1,
               Pack(static_cast<uint32_t>(other.m_reward4), static_cast<uint32_t>(other.m_reward7)),
               Pack(static_cast<uint32_t>(other.m_reward5), static_cast<uint32_t>(other.m_reward6)),
               Pack(other.m_orderValue2, other.m_orderValue), Pack(other.m_mailValue3, other.m_mailValue4),
               other.m_reward8);
}

void GPMail::UpdateHasReward() {
    const bool has = m_reward0 > 0 || m_reward1 > 0 || m_reward2 > 0 || m_reward3 > 0 || m_reward8 >= 1;
    m_hasReward = has ? 1 : 0;
}

int GPMail::GetRewardKind() const {
    // The array order is the priority, with kind 4 behind 5 and 6: rewards 4 = 10 and 6 = 1 give
    // kind 6. Amounts are not compared, and zero or negative ones are passed over.
    const struct {
        int32_t value;
        int kind;
    } order[] = {{m_reward0, 0}, {m_reward1, 1}, {m_reward2, 2}, {m_reward3, 3},
                 {m_reward5, 5}, {m_reward6, 6}, {m_reward4, 4}, {m_reward7, 7}};
    for (const auto& reward : order) {
        if (reward.value > 0) {
            return reward.kind;
        }
    }
    return m_reward8 >= 1 ? 8 : kNoRewardKind;
}
