/*
 * Builds and reads a skill result whose entries sit in one flat array, addressed by group and
 * index. The caller sets the header with the separate setters, sets the entry index, then for each
 * target writes into one or more groups and calls AdvanceEntryIndex. The index is itself a packet
 * field, so the writers take only the group and find the index in the packet. They do not advance
 * it, so a second write to the same group before advancing goes to the same slot.
 */
#pragma once

#include <cstdint>
#include <limits>

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"

// Skill result (local battle): caster, skill, hit kind and five target groups of fifteen effect entries. The
// writers fill the entry at (group, current entry index); the index is shared by the groups and advances
// once per target.
class GPPacket610 : public GPBattlePacket<610> {
public:
    static constexpr int kGroups = 5;
    // Also the stride of the flat array: changing it moves the start of each group after the
    // first.
    static constexpr int kEntriesPerGroup = 15;

    // Caster, the hit kind and the hit flag.
    void SetCaster(uint32_t objectType, uint64_t objectUID, uint32_t hitKind, uint8_t hitFlag) {
        // Skill id, target kind, entry index and critical flag are not touched here; each has its
        // own setter.
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("HitKind", hitKind);
        WriteU8("HitFlag", hitFlag);
    }
    void SetSkillID(uint32_t skillID) { WriteU32("SkillID", skillID); }
    void SetTargetKind(uint32_t targetKind) { WriteU32("TargetKind", targetKind); }
    // Stores the index unchecked; a bad one shows only later, when the writers answer false.
    void SetEntryIndex(int32_t index) { WriteI32("EntryIndex", index); }
    void SetCriticalFlag(uint8_t flag) { WriteU8("CriticalFlag", flag); }

    void AdvanceEntryIndex() {
        int32_t index = GetEntryIndex();
        // Stops at the largest int32_t, because adding 1 there would be signed overflow. It does
        // not stop at 14: after the fifteenth target the index becomes 15 and the writers refuse.
        if (index < std::numeric_limits<int32_t>::max()) {
            SetEntryIndex(index + 1);
        }
    }

    // Each writer answers false and writes nothing for a group outside 0..4 or a current index outside
    // 0..14; the fields it does not list are 0.
    bool SetEffectEntry(uint32_t objectType, uint64_t uid, uint8_t entryKind, uint32_t amount,
                        uint32_t moduleID, uint32_t code, uint8_t cancelByte, int group, uint32_t x,
                        uint32_t y, uint32_t z) {
        GPPacketDataSkillEffect* entry = CurrentSlot(group);
        if (entry == nullptr) {
            return false;
        }
        // The fixed 0 after moduleID is the died flag, and the last two are the byte pair;
        // SetEffectEntryWithPair is the writer for those.
        entry->Set(objectType, uid, entryKind, amount, moduleID, 0, code, x, y, z, cancelByte, 0, 0);
        return true;
    }
    bool SetValueEntry(uint32_t objectType, uint64_t uid, uint32_t moduleID, uint32_t code, uint32_t x,
                       uint32_t y, uint32_t z, int group) {
        GPPacketDataSkillEffect* entry = CurrentSlot(group);
        if (entry == nullptr) {
            return false;
        }
        // For entries without a kind or an amount: both are written as 0.
        entry->Set(objectType, uid, 0, 0, moduleID, 0, code, x, y, z, 0, 0, 0);
        return true;
    }
    bool SetCodeEntry(uint32_t objectType, uint64_t uid, uint32_t code, int group) {
        GPPacketDataSkillEffect* entry = CurrentSlot(group);
        if (entry == nullptr) {
            return false;
        }
        // Writes 0 over the coordinates as well, not just the kind, amount and module id.
        entry->Set(objectType, uid, 0, 0, 0, 0, code, 0, 0, 0, 0, 0, 0);
        return true;
    }
    bool SetEffectEntryKind5(uint32_t objectType, uint64_t uid, uint32_t amount, uint32_t moduleID,
                             uint32_t code, uint32_t x, uint32_t y, uint32_t z, int group) {
        GPPacketDataSkillEffect* entry = CurrentSlot(group);
        if (entry == nullptr) {
            return false;
        }
        // Same as SetEffectEntry with kind 5 and cancelByte 0.
        entry->Set(objectType, uid, 5, amount, moduleID, 0, code, x, y, z, 0, 0, 0);
        return true;
    }
    bool SetEffectEntryWithPair(uint32_t objectType, uint64_t uid, uint8_t entryKind, uint32_t amount,
                                uint8_t diedFlag, uint32_t code, uint32_t x, uint32_t y, uint32_t z,
                                int group, uint8_t byte2, uint8_t byte3) {
        GPPacketDataSkillEffect* entry = CurrentSlot(group);
        if (entry == nullptr) {
            return false;
        }
        // Takes diedFlag and the byte pair but neither module id nor cancel byte, which become 0.
        entry->Set(objectType, uid, entryKind, amount, 0, diedFlag, code, x, y, z, 0, byte2, byte3);
        return true;
    }

    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetSkillID() const { return ReadU32("SkillID"); }
    uint32_t GetHitKind() const { return ReadU32("HitKind"); }
    uint32_t GetTargetKind() const { return ReadU32("TargetKind"); }
    int32_t GetEntryIndex() const { return ReadI32("EntryIndex"); }
    // Entry (group 0..4, index 0..14); null outside or beyond the packet's length.
    const GPPacketDataSkillEffect* GetEntry(int group, int index) const {
        // Both parts are checked before they are combined, since the sum alone would hide a
        // mistake: group 0 with index 15 gives 15, which is the first entry of group 1.
        if (group < 0 || group >= kGroups || index < 0 || index >= kEntriesPerGroup) {
            return nullptr;
        }
        return EntryOf<GPPacketDataSkillEffect>("Effects", group * kEntriesPerGroup + index);
    }
    uint32_t GetHitFlag() const { return ReadU8("HitFlag"); }
    uint32_t GetCriticalFlag() const { return ReadU8("CriticalFlag"); }

private:
    // Shared by all five writers, so the range rule lives in one place. For group 3 and a current
    // index of 2 the slot is 3 x 15 + 2 = 47; the last one is 4 x 15 + 14 = 74.
    GPPacketDataSkillEffect* CurrentSlot(int group) {
        int32_t index = GetEntryIndex();
        if (group < 0 || group >= kGroups || index < 0 || index >= kEntriesPerGroup) {
            return nullptr;
        }
        return SlotOf<GPPacketDataSkillEffect>("Effects", group * kEntriesPerGroup + index);
    }
};
