/*
 * Indexes the messenger entries by decoded user id, so matching a friend record costs one hash
 * lookup instead of a walk through the list.
 */
#include "Game/ui/triggers/TowerFriendPanel.h"

#include "engine/core/StringUtil.h"

namespace Game {

namespace {

// Used for stored keys and for looked-up ids alike; decoding only one side differently would make
// equal ids miss.
std::u32string DecodedMessengerId(std::string_view text) {
    const std::basic_string<unsigned int> decoded = Engine::UTF8ToU32String(std::string(text));
    return std::u32string(decoded.begin(), decoded.end());
}

} // namespace

MessengerEntryIndex::MessengerEntryIndex(const Engine::ArrayOf<OndriUserData>& entries) {
    m_byId.reserve(entries.count);
    for (uint32_t i = 0; i < entries.count; ++i) {
        // The first entry of an id stays.
        m_byId.emplace(DecodedMessengerId(entries[i].userId), &entries[i]);
    }
}

const OndriUserData* MessengerEntryIndex::Find(std::string_view accountId) const {
    const auto it = m_byId.find(DecodedMessengerId(accountId));
    return it != m_byId.end() ? it->second : nullptr;
}

} // namespace Game
