#pragma once

#include "Game/ui/triggers/NodeNameTriggers.h"

#include <span>

namespace Game {

// The two button chains of the "b" names, in the order they are compared. A name is matched whole and
// case-sensitively; a listed name with a null action is handled without doing anything.
std::span<const NodeNameTrigger> ButtonChainTriggers();
std::span<const NodeNameTrigger> ButtonChainTriggers2();

} // namespace Game
