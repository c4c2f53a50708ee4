#pragma once

#include <cstdint>

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Skill cool-time list (local battle): up to ten entries of unit uid, skill id and time in ms.
class GPPacket700 : public GPBattlePacket<700> {
public:
    static constexpr int kMaxEntries = 10;

    class Entry : public GPRecordBytes<16> {
    public:
        static constexpr const char* kRecordName = "GPPacket700::Entry";

        uint64_t GetUID() const { return U64(0); }
        uint32_t GetSkillID() const { return U32(8); }
        uint32_t GetTime() const { return U32(12); }
        void Set(uint64_t uid, uint32_t skillID, uint32_t time) {
            PutU64(0, uid);
            PutU32(8, skillID);
            PutU32(12, time);
        }
    };

    // Appends an entry; false, with nothing written, when ten are held.
    bool AddEntry(uint64_t uid, uint32_t skillID, uint32_t time) {
        Entry* entry = AppendEntry<Entry>("Entries");
        if (entry == nullptr) {
            return false;
        }
        entry->Set(uid, skillID, time);
        return true;
    }

    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetEntryCount() const { return EntryCountOf<Entry>("Entries"); }
    // Entry i below the count; null otherwise.
    const Entry* GetEntry(int i) const { return EntryOf<Entry>("Entries", i); }
};
