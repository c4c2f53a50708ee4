#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Mail sort (local): the mail sort order.
class GPPacket871 : public GPBattlePacket<871> {
public:
    void Set(uint32_t mailSortOrder) { WriteU32("MailSortOrder", mailSortOrder); }
    uint32_t GetMailSortOrder() const { return ReadU32("MailSortOrder"); }
};
