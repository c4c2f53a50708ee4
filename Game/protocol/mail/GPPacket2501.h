#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/mail/GPPacketDataMail.h"

// Mail list: mailbox flags, counts and up to 50 mail entries.
class GPPacket2501 : public GPFriendsPacket<2501> {
public:
    // Value i of 6; 0 outside.
    uint32_t GetFlag(int i) const { return ReadValue<GPFieldType::U8>("Flags", i); }
    uint32_t GetServerMailCount() const { return ReadU32("ServerMailCount"); }
    uint32_t GetMailRecordCount() const { return ReadU32("MailRecordCount"); }
    uint32_t GetTotalMailCount() const { return ReadU32("TotalMailCount"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetMailCount() const { return EntryCountOf<GPPacketDataMail>("Mails"); }
    const GPPacketDataMail* GetMail(int i) const { return EntryOf<GPPacketDataMail>("Mails", i); }
};
