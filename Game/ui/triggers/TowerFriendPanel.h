#pragma once

// The tower screen's friend panel: which messenger entry belongs to a friend record.

#include "Game/manager/OndriUserData.h"
#include "engine/core/ArrayOf.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Game {

// The first messenger entry whose user id equals the account id, both compared as UTF-32 text; null when
// none does. Built once over the list, for a panel that matches every friend record: the list must stay
// unchanged while the index is used.
class MessengerEntryIndex {
public:
    explicit MessengerEntryIndex(const Engine::ArrayOf<OndriUserData>& entries);
    const OndriUserData* Find(std::string_view accountId) const;

private:
    std::unordered_map<std::u32string, const OndriUserData*> m_byId;
};

} // namespace Game
