#pragma once

// The tower screen's friend panel: which messenger entry belongs to a friend record.

#include "Game/manager/OndriUserData.h"
#include "engine/core/ArrayOf.h"

#include <string_view>

namespace Game {

// The first messenger entry whose user id equals the account id, both compared as UTF-32 text; null when
// none does.
const OndriUserData* FindMessengerEntry(const Engine::ArrayOf<OndriUserData>& entries,
                                        std::string_view accountId);

} // namespace Game
