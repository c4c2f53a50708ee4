/*
 * Builds and reads a passive skill's result: a header of caster, skill, slot and target kind, and
 * a list of effect entries. Set fills the header, and each adder asks AppendEntry for a new entry
 * and fills it through the same thirteen-argument Set of GPPacketDataSkillEffect. The adders
 * differ only in which of those arguments they take from the caller and which they fix. A reader
 * goes through the list with GetEntryCount and GetEntry.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"

// Passive skill result (local battle): caster, skill, slot and up to ten effect entries. The adders take the
// field sets of the skill result's writers (without the group) and append; the eleventh is refused.
class GPPacket600 : public GPBattlePacket<600> {
public:
    static constexpr int kMaxEntries = 10;

    // Writes the header fields only. It does not clear Count or the entries, so calling it again
    // on a filled packet does not start a new list.
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t skillID, uint32_t skillSlot,
             uint32_t targetKind) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("SkillID", skillID);
        WriteU32("SkillSlot", skillSlot);
        WriteU32("TargetKind", targetKind);
    }

    // Each adder answers false and writes nothing when ten entries are held; the fields it does not list
    // are 0.
    bool AddEffectEntry(uint32_t objectType, uint64_t uid, uint8_t entryKind, uint32_t amount,
                        uint32_t moduleID, uint32_t code, uint8_t cancelByte, uint32_t x, uint32_t y,
                        uint32_t z) {
        // The null check has to come before the fill: a full list gives no entry to write to.
        GPPacketDataSkillEffect* entry = AppendEntry<GPPacketDataSkillEffect>("Entries");
        if (entry == nullptr) {
            return false;
        }
        // The order changes on the way: cancelByte, seventh here, goes in after the coordinates,
        // and the 0 after moduleID is the place that AddEffectEntryWithPair fills with diedFlag.
        entry->Set(objectType, uid, entryKind, amount, moduleID, 0, code, x, y, z, cancelByte, 0, 0);
        return true;
    }
    bool AddValueEntry(uint32_t objectType, uint64_t uid, uint32_t moduleID, uint32_t code, uint32_t x,
                       uint32_t y, uint32_t z) {
        GPPacketDataSkillEffect* entry = AppendEntry<GPPacketDataSkillEffect>("Entries");
        if (entry == nullptr) {
            return false;
        }
        // Kind and amount are fixed at 0; with moduleID 7 and code 3 the entry holds kind 0,
        // amount 0, module 7, code 3 and the coordinates.
        entry->Set(objectType, uid, 0, 0, moduleID, 0, code, x, y, z, 0, 0, 0);
        return true;
    }
    bool AddCodeEntry(uint32_t objectType, uint64_t uid, uint32_t code) {
        GPPacketDataSkillEffect* entry = AppendEntry<GPPacketDataSkillEffect>("Entries");
        if (entry == nullptr) {
            return false;
        }
        // Only the object and the code come from the caller; even the coordinates are 0.
        entry->Set(objectType, uid, 0, 0, 0, 0, code, 0, 0, 0, 0, 0, 0);
        return true;
    }
    bool AddEffectEntryKind5(uint32_t objectType, uint64_t uid, uint32_t amount, uint32_t moduleID,
                             uint32_t code, uint32_t x, uint32_t y, uint32_t z) {
        GPPacketDataSkillEffect* entry = AppendEntry<GPPacketDataSkillEffect>("Entries");
        if (entry == nullptr) {
            return false;
        }
        // The kind is fixed at 5, and there is no cancelByte to pass, so it is 0.
        entry->Set(objectType, uid, 5, amount, moduleID, 0, code, x, y, z, 0, 0, 0);
        return true;
    }
    bool AddEffectEntryWithPair(uint32_t objectType, uint64_t uid, uint8_t entryKind, uint32_t amount,
                                uint8_t diedFlag, uint32_t code, uint32_t x, uint32_t y, uint32_t z,
                                uint8_t byte2, uint8_t byte3) {
        GPPacketDataSkillEffect* entry = AppendEntry<GPPacketDataSkillEffect>("Entries");
        if (entry == nullptr) {
            return false;
        }
        // The one adder that sets diedFlag and the last two bytes; in return the module id and the
        // cancel byte are fixed at 0.
        entry->Set(objectType, uid, entryKind, amount, 0, diedFlag, code, x, y, z, 0, byte2, byte3);
        return true;
    }

    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetSkillID() const { return ReadU32("SkillID"); }
    // 1..3, or 999 for the special slot.
    uint32_t GetSkillSlot() const { return ReadU32("SkillSlot"); }
    uint32_t GetValue26() const { return ReadU32("Value26"); }
    uint32_t GetTargetKind() const { return ReadU32("TargetKind"); }
    // The stored number as it stands; GetEntryCount goes through EntryCountOf instead.
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetEntryCount() const { return EntryCountOf<GPPacketDataSkillEffect>("Entries"); }
    const GPPacketDataSkillEffect* GetEntry(int i) const {
        return EntryOf<GPPacketDataSkillEffect>("Entries", i);
    }
};
