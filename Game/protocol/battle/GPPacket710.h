#pragma once

#include <cstdint>

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Abnormal effects removed (local battle): the object and up to 99 entries of 22 bytes. Only the used
// entries go on the wire: UpdateSize sets the size to 22 + 22 x count before the packet is posted.
class GPPacket710 : public GPBattlePacket<710> {
public:
    static constexpr int kMaxEntries = 99;

    class Entry : public GPRecordBytes<22> {
    public:
        static constexpr const char* kRecordName = "GPPacket710::Entry";

        uint32_t GetModuleID() const { return U32(0); }
        uint32_t GetCode() const { return U32(4); }
        uint32_t GetValueA() const { return U32(8); }
        uint32_t GetValueB() const { return U32(12); }
        uint32_t GetValueC() const { return U32(16); }
        uint32_t GetRemoveFlag() const { return U8(20); }
        uint32_t GetSecondFlag() const { return U8(21); }
        void Set(uint32_t moduleID, uint32_t code, uint32_t a, uint32_t b, uint32_t c, uint8_t removeFlag,
                 uint8_t secondFlag) {
            PutU32(0, moduleID);
            PutU32(4, code);
            PutU32(8, a);
            PutU32(12, b);
            PutU32(16, c);
            PutU8(20, removeFlag);
            PutU8(21, secondFlag);
        }
    };

    // Empties the record: count 0 and the full size again, so that entries added afterwards can be read
    // back before UpdateSize.
    void Reset() {
        WriteU32("Count", 0);
        GPWire::StoreU16(GetBytes(), kSize);
    }
    void SetObject(uint32_t objectType, uint64_t objectUID) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
    }
    // Appends an entry; false, with nothing written, when 99 are held.
    bool AddEntry(uint32_t moduleID, uint32_t code, uint32_t a, uint32_t b, uint32_t c, uint8_t removeFlag,
                  uint8_t secondFlag) {
        Entry* entry = AppendEntry<Entry>("Entries");
        if (entry == nullptr) {
            return false;
        }
        entry->Set(moduleID, code, a, b, c, removeFlag, secondFlag);
        return true;
    }
    // Size = 22 + 22 x the used entries.
    void UpdateSize() { SetSizeFromEntries<Entry>("Entries"); }

    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetCount() const { return ReadU32("Count"); }
    // Entries that can be read: the count bounded by 99 and by the size.
    int GetEntryCount() const { return EntryCountOf<Entry>("Entries"); }
    const Entry* GetEntry(int i) const { return EntryOf<Entry>("Entries", i); }
};
