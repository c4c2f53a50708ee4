/*
 * Answers lookups by packet id from the catalogue and the group field tables. The first lookup
 * that needs the index builds it once; after that an id leads straight to its entry, and the field
 * searches scan just that packet's fields.
 */
#include "Game/protocol/GPPacketSchema.h"

#include <array>

#include "Game/protocol/GPPacketFieldsBattle.h"
#include "Game/protocol/GPPacketFieldsGuild.h"
#include "Game/protocol/GPPacketFieldsFriends.h"
#include "Game/protocol/GPPacketFieldsLogin.h"
#include "Game/protocol/GPPacketFieldsSiege.h"

namespace {

// Every field table of the schema; a new group adds its table here.
constexpr std::span<const GPPacketFieldSet> kFieldTables[] = {
    kGPBattlePacketFields,  kGPGuildPacketFields, kGPLoginPacketFields,
    kGPFriendsPacketFields, kGPSiegePacketFields,
};

// Slots start null, so an id without an entry reads as absent. Ids in the tables must not exceed
// kLastID, since operator[] does not check, and for a duplicate id the later entry wins.
struct Index {
    std::array<const GPPacketInfo*, GPPacketSchema::kLastID + 1> info{};
    std::array<const GPPacketFieldSet*, GPPacketSchema::kLastID + 1> fields{};

    Index() {
        for (const GPPacketInfo& entry : kGPPacketCatalogue) {
            info[entry.id] = &entry;
        }
        for (std::span<const GPPacketFieldSet> table : kFieldTables) {
            for (const GPPacketFieldSet& set : table) {
                fields[set.id] = &set;
            }
        }
    }
};

const Index& GetIndex() {
    static const Index index;
    return index;
}

} // namespace

const GPPacketInfo* GPPacketSchema::Find(uint16_t id) {
    return id <= kLastID ? GetIndex().info[id] : nullptr;
}

std::span<const GPPacketInfo> GPPacketSchema::GetCatalogue() {
    return kGPPacketCatalogue;
}

// Unknown ids give an empty span, so the search loops below simply run zero times.
std::span<const GPPacketField> GPPacketSchema::GetFields(uint16_t id) {
    const GPPacketFieldSet* set = id <= kLastID ? GetIndex().fields[id] : nullptr;
    return set ? set->fields : std::span<const GPPacketField>{};
}

bool GPPacketSchema::HasCompleteFields(uint16_t id) {
    const GPPacketFieldSet* set = id <= kLastID ? GetIndex().fields[id] : nullptr;
    // Without a field set, a packet counts as complete only if it is catalogued with size 6.
    return set ? set->complete : Find(id) != nullptr && Find(id)->size == 6;
}

const GPPacketField* GPPacketSchema::FindField(uint16_t id, std::string_view name) {
    for (const GPPacketField& field : GetFields(id)) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

const GPPacketField* GPPacketSchema::FindResendFlag(uint16_t id) {
    for (const GPPacketField& field : GetFields(id)) {
        if ((field.flags & GPFieldFlag::ResendFlag) != 0) {
            return &field;
        }
    }
    return nullptr;
}
